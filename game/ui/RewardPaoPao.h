// The bubble that tells what a reward holds: one chip per item (coins, unlimited lives, double
// stars, a prop, a cue skin) on a rounded body with a pointer towards what was tapped. The tour
// cards, the star event rows and the star card show it for two seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/progress/EventRewardData.h"

class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

class RewardPaoPao : public Component {
public:
    /// The body (child 1) and its pointer (child 0).
    RectTransform* body = nullptr;
    RectTransform* pointer = nullptr;
    std::vector<Text*> chips;

    /// One line per item: "$ 100", "♥ 30m", "x3" after the prop's glyph...
    static std::string Describe(const GameRewardData& reward);
    /// Fills the chips with `rewards`, places the body `offset` units above the anchor point (below
    /// when `reversed`, the pointer turned to match) with its pivot at `pivotX` across.
    void Init(const std::vector<GameRewardData>& rewards, float offset, float pivotX, bool reversed);
    /// Pops the bubble in at `canvasPosition` and hides it after two seconds.
    void ShowAt(glm::vec2 canvasPosition);
    void Hide();

    static RewardPaoPao* Build(Scene& scene, Transform& parent);

private:
    Routine showFor();
    RoutineHandle showHandle;
};
