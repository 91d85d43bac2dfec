#include "game/ads/AdBreakView.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIKit.h"

namespace {
struct Words {
    std::string title = "Advertisement";
    std::string body = "A short break, then back to the table";
};

Words readWords() {
    Words w;
    for (const char* asset : {"AD/adbreak", "AD/default_adbreak"}) {
        auto text = Resources::LoadText(asset);
        if (!text) continue;
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("title") && j["title"].is_string()) w.title = j["title"].get<std::string>();
        if (j.contains("text") && j["text"].is_string()) w.body = j["text"].get<std::string>();
        break;
    }
    return w;
}
}  // namespace

AdBreakView* AdBreakView::Build(Scene& scene) {
    GameObject* go = scene.CreateObject("AdBreakCanvas");
    scene.DontDestroyOnLoad(go);
    go->AddComponent<Canvas>()->sortingOrder = 999;
    auto* view = go->AddComponent<AdBreakView>();
    const Words words = readWords();
    RectTransform* root = UIKit::ScreenRoot(scene, "AdBreak", go->transform(), 0.85f);
    Transform& r = root->transform();
    Image* card = UIKit::PopupCard(scene, r, {0.0f, 0.0f}, {820.0f, 520.0f}, words.title, 64.0f);
    view->titleText = nullptr;
    view->bodyText = UIKit::Label(scene, "Body", card->transform(), {0.0f, -60.0f}, {720.0f, 200.0f},
                                  words.body, 48.0f, Colors::white, false);
    view->root = &root->gameObject();
    view->root->SetActive(false);
    return view;
}

void AdBreakView::Show(bool on) {
    if (root) root->SetActive(on);
}

bool AdBreakView::Shown() const { return root && root->activeSelf(); }
