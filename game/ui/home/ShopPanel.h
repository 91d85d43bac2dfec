// The shop tab of the home screen: the same bundle and coin cards as the shop popup, every card
// shown, scrolled between the top bar and the tab bar. The home screen shows and hides it.
#pragma once

#include "engine/core/Component.h"
#include "game/ui/home/ShopCards.h"

class CanvasGroup;
class Scene;
class Transform;

class ShopPanel : public Component {
public:
    CanvasGroup* _canvasGroup = nullptr;
    Transform* scaleBg = nullptr;
    ShopCards cards;

    void Init();
    void Show();
    void Hide();

    /// `top` and `bottom`: the heights of the home screen's bars the list stays between.
    static ShopPanel* Build(Scene& scene, Transform& parent, float top, float bottom);
};
