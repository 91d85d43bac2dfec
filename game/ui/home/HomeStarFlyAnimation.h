// The stars earned in the last level flying into the home screen's star card: a big star with the
// count pops up over a dark backdrop, doubles while the double-star reward runs (the extra stars
// are stored as it starts), and flies into the card's badge, which then fills its bar. ShowNoFly
// fills the card without the flight (the stars left over after a reward level). MainMenu's entry
// chain runs it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class CanvasGroup;
class HomeStarCard;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

class HomeStarFlyAnimation : public Component {
public:
    CanvasGroup* canvasGroup = nullptr;
    Image* bgImage = nullptr;
    float bgAlpha = 0.7f;
    /// Unused copy of the card on the overlay: the home card stays visible over it.
    HomeStarCard* animationStarCard = nullptr;
    /// The flying star.
    RectTransform* flyTrans = nullptr;
    /// The number of stars; its child 0 is the doubling label.
    Text* flyText = nullptr;
    Color flyTextColor = Colors::Hex(0xFACC15);
    /// The stars the last Show added (doubled included), for tests and logs.
    int32_t shownAdd = 0;

    /// Flies the stars the card does not show yet into it; `callback` runs when the card is full.
    void Show(HomeStarCard& originStarCard, std::function<void()> callback);
    /// Fills the card to the stored stars without a flight.
    void ShowNoFly(HomeStarCard& originStarCard, std::function<void()> callback);
    /// Stops every tween and hides.
    void Hide();

    static HomeStarFlyAnimation* Build(Scene& scene, Transform& parent);

private:
    void fly(HomeStarCard& card, std::function<void()> callback);
    void finish(std::function<void()> callback);
    void killAll();
};
