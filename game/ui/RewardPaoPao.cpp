#include "game/ui/RewardPaoPao.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/progress/TimeConvert.h"
#include "game/ui/UIKit.h"

namespace {

constexpr float chipWidth = 200.0f;
constexpr int maxChips = 4;

std::string propName(int32_t id) {
    switch (id) {
        case 100:
            return "\u261D";
        case 101:
            return "\u27F7";
        case 102:
            return "\u21B6";
        default:
            return "?";
    }
}

}  // namespace

std::string RewardPaoPao::Describe(const GameRewardData& r) {
    if (r.Id == 0) return "$" + std::to_string(r.Number);
    if (r.Id == 1) return "\u2665" + TimeConvert::ToDescString(r.Number);
    if (r.Id == 2) return "\u2605x2 " + TimeConvert::ToDescString(r.Number);
    if (r.Id >= 100 && r.Id <= 102) return propName(r.Id) + " x" + std::to_string(r.Number);
    if (r.Id >= 1000) return "NEW CUE";
    return "";
}

void RewardPaoPao::Init(const std::vector<GameRewardData>& rewards, float offset, float pivotX,
                        bool reversed) {
    int shown = 0;
    for (size_t i = 0; i < chips.size(); ++i) {
        const bool on = i < rewards.size();
        chips[i]->gameObject().SetActive(on);
        if (on) {
            chips[i]->SetText(Describe(rewards[i]));
            ++shown;
        }
    }
    const float width = std::max(1, shown) * chipWidth + 40.0f;
    if (body) {
        body->pivot = {pivotX, reversed ? 1.0f : 0.0f};
        body->sizeDelta = {width, 120.0f};
        body->SetAnchoredPosition({0.0f, reversed ? -offset : offset});
        float x = -(shown - 1) * chipWidth * 0.5f;
        for (Text* chip : chips) {
            if (!chip->gameObject().activeSelf()) continue;
            // Chips sit on the body's centre line, whatever its pivot.
            chip->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({x, 0.0f});
            x += chipWidth;
        }
    }
    if (pointer) {
        pointer->SetAnchoredPosition({0.0f, reversed ? -offset + 6.0f : offset - 6.0f});
        pointer->transform().SetLocalEulerAngles({reversed ? 180.0f : 0.0f, 0.0f, 45.0f});
    }
}

void RewardPaoPao::ShowAt(glm::vec2 canvasPosition) {
    RectTransform* self = GetComponent<RectTransform>();
    if (self) self->SetCanvasPosition(canvasPosition);
    gameObject().SetActive(true);
    StopRoutine(showHandle);
    showHandle = StartRoutine(showFor());
}

Routine RewardPaoPao::showFor() {
    Transform& t = transform();
    Tween::KillTarget(&t);
    t.SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(t, 1.0f, 0.15f).SetUnscaled();
    co_await Seconds(2.0f);
    Hide();
}

void RewardPaoPao::Hide() {
    StopRoutine(showHandle);
    gameObject().SetActive(false);
}

RewardPaoPao* RewardPaoPao::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::Element(scene, "RewardPaoPao", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* bubble = root->gameObject().AddComponent<RewardPaoPao>();
    RectTransform* pointer =
        UIKit::Element(scene, "Pointer", root->transform(), {0.0f, 0.0f}, {40.0f, 40.0f});
    auto* pointerImg = pointer->gameObject().AddComponent<Image>();
    pointerImg->color = Colors::Hex(0xFFF7E0);
    pointerImg->raycastTarget = false;
    bubble->pointer = pointer;
    Image* body = UIKit::Panel(scene, "Body", root->transform(), {0.0f, 0.0f}, {240.0f, 120.0f},
                               Colors::Hex(0xFFF7E0), 40);
    body->raycastTarget = false;
    bubble->body = body->gameObject().GetComponent<RectTransform>();
    for (int i = 0; i < maxChips; ++i)
        bubble->chips.push_back(UIKit::Label(scene, "Chip", body->gameObject().transform(), {0.0f, 0.0f},
                                             {chipWidth, 90.0f}, "", 44.0f, Colors::Hex(0x1E2A44)));
    root->gameObject().SetActive(false);
    return bubble;
}
