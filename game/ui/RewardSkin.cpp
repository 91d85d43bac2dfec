/*
 * Turns a reward id and an amount into the label and picture of one reward. The package overload
 * of SetNumber picks a number and hands it to the integer one, which takes its text from
 * NumberString and hides the label when that text is empty. SetNormalActive resets the pose when a
 * picture moves to a new parent.
 */
#include "game/ui/RewardSkin.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TimeConvert.h"

std::string RewardSkin::NumberString(int32_t id, int32_t number) {
    // The ranges are tested from the top down, so each needs just its lower bound: id 101 with 3
    // gives "x3", and 0 or a negative id falls through to the plain number.
    if (id >= 200) return {};
    if (id >= 100) {
        std::string text(1, 'x');
        text += std::to_string(number);
        return text;
    }
    if (id >= 1) return TimeConvert::ToDescString(number);
    return std::to_string(number);
}

void RewardSkin::SetNumber(int32_t number) {
    if (NumberText) {
        const std::string text = NumberString(Id, number);
        NumberText->SetText(text);
        NumberText->gameObject().SetActive(!text.empty());
    }
    // A cue reward's number is the skin it gives: the picture shows that cue.
    if (Id >= 1000 && cueImage) {
        std::shared_ptr<Sprite> sprite;
        if (CueSkinDataSet::Instance().TryGetSprite(number, sprite) && sprite) cueImage->sprite = sprite;
    }
}

void RewardSkin::SetNumber(const EventRewardData& data) {
    if (Id >= 200 && Id < 1000) {
        // The value does not matter here: NumberString returns an empty text for these ids, which
        // hides the label.
        SetNumber(1);
    } else if (!data.Rewards.empty()) {
        SetNumber(data.Rewards.front().Number);
    }
}

void RewardSkin::SetNormalActive(Transform* parent) {
    Transform& t = transform();
    t.SetParent(parent, false);
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(true);
}

void RewardSkin::OnBtnClick() {
    if (OnClick) OnClick();
}
