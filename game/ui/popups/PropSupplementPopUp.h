// The purchase popup of a prop: its picture, name, what one purchase gives and what it costs in
// coins. Opened through UIManager::ShowPropSupplement by a prop button with none in stock; without
// enough coins the shop opens over it, and closing the shop returns here.
#pragma once

#include <cstdint>

#include "game/level/PropData.h"
#include "game/ui/UIBase.h"

class Image;
class Scene;
class Text;
class Transform;

class PropSupplementPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    Image* icon = nullptr;
    /// The face behind the icon, in the prop's colour.
    Image* iconBg = nullptr;
    Text* nameText = nullptr;
    /// "x" and the props one purchase gives.
    Text* numberText = nullptr;
    Text* costText = nullptr;
    Text* descText = nullptr;
    int32_t propId = 0;
    PropData propData;

    void OnEnter() override;
    void OnExit() override;

    void OnBackBtnClick();
    /// Spends Cost coins for BoughtCnt props and closes; without the coins opens the shop.
    void OnBuyBtnClick();

    static PropSupplementPopUp* Build(Scene& scene, Transform& canvas);

private:
    void hide();
    /// Whether the prop manager knows the prop being sold.
    bool known = false;
};
