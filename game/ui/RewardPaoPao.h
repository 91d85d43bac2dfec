// The bubble that tells what a reward holds: the picture of each item (coins, unlimited lives,
// double stars, a prop, a cue skin) with its amount, "+" signs between them, on a rounded body
// with a pointer towards what was tapped. The tour cards, the star event rows, the star card and
// the tour box show it for two seconds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/progress/EventRewardData.h"

class RectTransform;
class RewardSkin;
class Scene;
class Transform;

class RewardPaoPao : public Component {
public:
    /// The body and its pointer.
    RectTransform* bgRectTrans = nullptr;
    RectTransform* pointTrans = nullptr;
    /// One picture per reward id, in the order the items appear.
    Transform* rewardTrans = nullptr;
    /// The "+" signs placed between items.
    Transform* addTrans = nullptr;
    /// Reward id -> its picture; built on first use from rewardTrans's children.
    std::map<int32_t, RewardSkin*> skinDic;

    /// A short text for one item ("$ 100", "♥ 30m", "x3" after the prop's glyph), for labels.
    static std::string Describe(const GameRewardData& reward);
    /// Shows the pictures of `datas` with their amounts; the body (count x 130 + 20 by 140) and
    /// the pointer sit `bias` units above the anchor point with the body's pivot at `pivotX`
    /// across, or, `reverse`, below it with the pointer turned over.
    void Init(const std::vector<GameRewardData>& datas, float bias, float pivotX, bool reverse);
    /// The picture shown for reward id `id`, or null.
    RewardSkin* Shown(int32_t id) const;
    /// Pops the bubble in at `canvasPosition` and hides it after two seconds.
    void ShowAt(glm::vec2 canvasPosition);
    void Hide();

    static RewardPaoPao* Build(Scene& scene, Transform& parent);

private:
    Routine showFor();
    RoutineHandle showHandle;
};
