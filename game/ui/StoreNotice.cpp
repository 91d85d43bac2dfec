#include "game/ui/StoreNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIKit.h"

StoreNotice* StoreNotice::Build(Scene& scene, Transform& canvas) {
    RectTransform* rect = UIKit::Element(scene, "StoreNotice", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    rect->Stretch();
    GameObject* root = &rect->gameObject();
    auto* notice = root->AddComponent<StoreNotice>();
    RectTransform* safe = UIKit::SafePanel(scene, root->transform());
    Image* band = UIKit::Panel(scene, "Bar", safe->transform(), {0.0f, 880.0f}, {1040.0f, 110.0f},
                               Colors::Hex(0x7F1D1D), 28);
    band->raycastTarget = false;
    notice->bar = &band->gameObject();
    notice->label = UIKit::Label(scene, "Line", band->transform(), {0.0f, 0.0f}, {1000.0f, 100.0f}, "", 34.0f,
                                 Colors::white, true);
    notice->bar->SetActive(false);
    return notice;
}

void StoreNotice::Start() {
    switch (PlayerPrefs::Store().LastRecovery()) {
        case PreferenceStore::Recovery::Restored:
            recoveryLine = restoredText;
            break;
        case PreferenceStore::Recovery::Fresh:
            recoveryLine = freshText;
            break;
        case PreferenceStore::Recovery::None:
            break;
    }
    if (!recoveryLine.empty()) recoveryLeft = recoverySeconds;
    show(wanted());
}

std::string StoreNotice::wanted() const {
    // Not saving outranks a recovery that is already done.
    if (!PlayerPrefs::CanSave()) return cannotSaveText;
    return recoveryLeft > 0.0f ? recoveryLine : std::string();
}

void StoreNotice::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (recoveryLeft > 0.0f) recoveryLeft -= dt;
    sinceCheck += dt;
    if (sinceCheck < checkSeconds) return;
    sinceCheck = 0.0f;
    if (!PlayerPrefs::Store().IsSaved()) PlayerPrefs::RetryPending();
    show(wanted());
}

void StoreNotice::show(const std::string& line) {
    if (line == shown) return;
    shown = line;
    if (label) label->SetText(line);
    if (bar) bar->SetActive(!line.empty());
}
