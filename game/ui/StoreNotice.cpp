#include "game/ui/StoreNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIKit.h"

StoreNotice* StoreNotice::Build(Scene& scene) {
    // Its own layer over everything, the loading screen too: the line comes at start.
    GameObject* root = scene.CreateObject("StoreNotice");
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* notice = root->AddComponent<StoreNotice>();
    RectTransform* safe = UIKit::SafePanel(scene, root->transform());
    Image* band = UIKit::Panel(scene, "Bar", safe->transform(), {0.0f, 0.0f}, {1040.0f, twoLines},
                               Colors::Hex(0x991B1B), 28);
    band->raycastTarget = false;
    // Hangs from the top of the safe area and grows downwards with its text.
    band->gameObject().GetComponent<RectTransform>()->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                          {0.0f, -6.0f}, {1040.0f, twoLines});
    notice->bar = &band->gameObject();
    notice->label = UIKit::Label(scene, "Line", band->transform(), {0.0f, 0.0f}, {1000.0f, 140.0f}, "", 38.0f,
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
    if (!bar) return;
    bar->SetActive(!line.empty());
    // The lasting line is short and takes one line's height, so it hides as little as it can.
    const float height = line == cannotSaveText ? oneLine : twoLines;
    bar->GetComponent<RectTransform>()->sizeDelta.y = height;
    if (label) label->gameObject().GetComponent<RectTransform>()->sizeDelta.y = height - 10.0f;
}
