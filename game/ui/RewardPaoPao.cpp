/*
 * Shows a list of rewards as a row of pictures in a bubble that hides itself. Build makes one
 * hidden picture per item kind, and the signs; Init switches on those a list needs and lays out
 * body, row, signs and pointer around the anchor point. ShowAt moves that anchor and starts the
 * timed showing, so Init comes first. The pictures' active flags record what is shown, and both
 * Init and Shown read them.
 */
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
#include "game/ui/RewardSkin.h"
#include "game/ui/RewardSkinSet.h"
#include "game/ui/UIKit.h"

namespace {

constexpr float itemStep = 130.0f;
// The order here is the order across the bubble, whatever order the rewards come in; 1000 serves
// every id from 1000 up.
constexpr int32_t itemIds[] = {0, 1, 2, 100, 101, 102, 1000};
// Seven pictures leave at most six gaps.
constexpr int maxAdds = 6;

}  // namespace

// Ids without a text, such as 3 or 103, give an empty string.
std::string RewardPaoPao::Describe(const GameRewardData& r) {
    if (r.Id == 0) return "$" + std::to_string(r.Number);
    if (r.Id == 1) return "\u2665" + TimeConvert::ToDescString(r.Number);
    if (r.Id == 2) return "\u2605x2 " + TimeConvert::ToDescString(r.Number);
    if (r.Id >= 100 && r.Id <= 102) {
        std::string text;
        text += r.Id == 100 ? "\u261D" : r.Id == 101 ? "\u27F7" : "\u21B6";
        text += " x";
        text += std::to_string(r.Number);
        return text;
    }
    if (r.Id >= 1000) return "NEW CUE";
    return "";
}

// Null also when the picture exists but is switched off, and while skinDic is still empty.
RewardSkin* RewardPaoPao::Shown(int32_t id) const {
    auto it = skinDic.find(id >= 1000 ? 1000 : id);
    return it != skinDic.end() && it->second->gameObject().activeSelf() ? it->second : nullptr;
}

void RewardPaoPao::Init(const std::vector<GameRewardData>& datas, float bias, float pivotX, bool reverse) {
    if (skinDic.empty() && rewardTrans)
        for (int32_t i = 0; i < rewardTrans->childCount(); ++i)
            if (auto* skin = rewardTrans->GetChild(i)->gameObject().GetComponent<RewardSkin>())
                skinDic[skin->Id] = skin;
    // All off first: the count below relies on a picture being inactive until its first reward.
    for (auto& [id, skin] : skinDic) skin->gameObject().SetActive(false);
    int32_t count = 0;
    for (const GameRewardData& reward : datas) {
        auto it = skinDic.find(reward.Id >= 1000 ? 1000 : reward.Id);
        if (it == skinDic.end()) continue;
        it->second->SetNumber(reward.Number);
        // Rewards sharing a picture count once, and the last number stays: ids 1000 and 1001 fill
        // one place.
        if (!it->second->gameObject().activeSelf()) ++count;
        it->second->gameObject().SetActive(true);
    }
    // Three items give 3 x 130 + 20 = 410, a margin of 10 at either end.
    const float width = static_cast<float>(count) * itemStep + 20.0f;
    if (bgRectTrans) {
        bgRectTrans->pivot = {pivotX, reverse ? 1.0f : 0.0f};
        bgRectTrans->sizeDelta = {width, 140.0f};
        bgRectTrans->SetAnchoredPosition({0.0f, reverse ? -bias : bias});
    }
    // The items, in the holder's order, and the signs between them run across the body from its
    // left edge, wherever its pivot puts it.
    if (rewardTrans) {
        // Moves the row to the body's centre: with width 410, pivotX 0 gives 205 and 0.5 gives 0;
        // 70 is half the body's height.
        if (auto* r = rewardTrans->gameObject().GetComponent<RectTransform>())
            r->SetAnchoredPosition({(0.5f - pivotX) * width, reverse ? -bias - 70.0f : bias + 70.0f});
        // For three items the first position is -205 + 10 + 65 = -130, then 0 and 130.
        float x = -0.5f * width + 10.0f + itemStep * 0.5f;
        for (int32_t i = 0; i < rewardTrans->childCount(); ++i) {
            GameObject& child = rewardTrans->GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            child.GetComponent<RectTransform>()->SetAnchoredPosition({x, 0.0f});
            x += itemStep;
        }
    }
    if (addTrans) {
        if (auto* r = addTrans->gameObject().GetComponent<RectTransform>())
            r->SetAnchoredPosition({(0.5f - pivotX) * width, reverse ? -bias - 70.0f : bias + 70.0f});
        // Half a step further than the pictures, so the signs fall on the gaps: -65 and 65 for
        // three items.
        float x = -0.5f * width + 10.0f + itemStep;
        for (int32_t i = 0; i < addTrans->childCount(); ++i) {
            GameObject& sign = addTrans->GetChild(i)->gameObject();
            sign.SetActive(i < count - 1);
            sign.GetComponent<RectTransform>()->SetAnchoredPosition({x, 0.0f});
            x += itemStep;
        }
    }
    if (pointTrans) {
        pointTrans->SetAnchoredPosition({0.0f, reverse ? -bias + 6.0f : bias - 6.0f});
        pointTrans->transform().SetLocalEulerAngles({reverse ? 180.0f : 0.0f, 0.0f, 45.0f});
    }
}

void RewardPaoPao::ShowAt(glm::vec2 canvasPosition) {
    RectTransform* self = GetComponent<RectTransform>();
    if (self) self->SetCanvasPosition(canvasPosition);
    gameObject().SetActive(true);
    // A showing still running must end here, or its timer would hide this one early: shown at 0
    // and again at 1.5 s, the bubble stays until 3.5 s.
    StopRoutine(showHandle);
    showHandle = StartRoutine(showFor());
}

Routine RewardPaoPao::showFor() {
    Transform& t = transform();
    // An unfinished pop would go on writing the scale against the new one.
    Tween::KillTarget(&t);
    t.SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(t, 1.0f, 0.15f).SetUnscaled();
    // Counted from the start of the pop, whose 0.15 s are part of the two seconds.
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
    bubble->pointTrans = pointer;
    // The size given here lasts only until Init sets the width from the item count.
    Image* body = UIKit::Panel(scene, "Body", root->transform(), {0.0f, 0.0f}, {150.0f, 140.0f},
                               Colors::Hex(0xFFF7E0), 40);
    body->raycastTarget = false;
    bubble->bgRectTrans = body->gameObject().GetComponent<RectTransform>();
    // The pictures and signs ride on the anchor point, not the body: the body's size changes with
    // the count while they are laid out from its left edge.
    RectTransform* rewards =
        UIKit::Element(scene, "Rewards", root->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    for (int32_t id : itemIds) {
        GameObject* go = RewardSkinSet::MakeSkin(id, &rewards->transform(), 120.0f);
        go->GetComponent<RewardSkin>()->NumberText->color = Colors::Hex(0x1E2A44);
        go->GetComponent<RewardSkin>()->NumberText->shadowColor = Colors::clear;
        go->SetActive(false);
    }
    bubble->rewardTrans = &rewards->transform();
    RectTransform* adds = UIKit::Element(scene, "Adds", root->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    for (int i = 0; i < maxAdds; ++i)
        UIKit::Label(scene, "Add", adds->transform(), {0.0f, 0.0f}, {40.0f, 60.0f}, "+", 44.0f,
                     Colors::Hex(0x1E2A44))
            ->gameObject()
            .SetActive(false);
    bubble->addTrans = &adds->transform();
    root->gameObject().SetActive(false);
    return bubble;
}
