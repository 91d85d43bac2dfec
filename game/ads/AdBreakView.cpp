/*
 * Builds a card on a canvas of its own that outlives scene changes, and switches it on and off.
 * Build reads the words once and keeps the card's root; until then Show has no effect and Shown is
 * false.
 */
#include "game/ads/AdBreakView.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BreakCard.h"

namespace {
struct Words {
    std::string title = "Advertisement";
    std::string body = "A short break, then back to the table";
};

Words readWords() {
    Words w;
    // The first asset that parses to an object wins, even if it lacks both fields. A field that is
    // missing or not text keeps the built-in words.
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
    const BreakCard card = BreakCard::Draw(scene, "AdBreak", go->transform(), words.title, words.body);
    view->titleText = card.title;
    view->bodyText = card.body;
    view->root = &card.root->gameObject();
    // Just the card's root is switched, so the canvas object and this component stay active while
    // the card is hidden.
    view->root->SetActive(false);
    return view;
}

void AdBreakView::Show(bool on) {
    if (root) root->SetActive(on);
}

bool AdBreakView::Shown() const { return root && root->activeSelf(); }
