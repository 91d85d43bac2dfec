// The coin reward card of a won Hard or VeryHard level, as both level-complete screens show it:
// the coin picture the claimed coins fly from, the amount, the running multiplier, the video
// claim (MULTIPLY) and the plain claim (CLAIM). The screen keeps the parts and runs the claim.
#pragma once

#include <functional>
#include <glm/vec2.hpp>

class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;

struct CoinRewardCard {
    GameObject* card = nullptr;
    RectTransform* coinPicture = nullptr;
    Text* coinText = nullptr;
    Text* multiText = nullptr;
    Button* adBtn = nullptr;

    /// The card `name`, 860 x 440 canvas units at `pos` under `parent`; `onClaim(isAd)` runs on
    /// either claim button.
    static CoinRewardCard Build(Scene& scene, const char* name, Transform& parent, glm::vec2 pos,
                                std::function<void(bool isAd)> onClaim);
};
