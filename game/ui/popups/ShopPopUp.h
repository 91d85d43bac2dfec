// The shop over another screen: opened through UIManager::ShowShop where coins fall short (the
// revive, the life refill, a prop purchase, the coin counter). The compact view shows two bundles
// and the coin cards with a see-more button; the full view every card. Closing it returns to the
// screen that opened it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/UIBase.h"
#include "game/ui/home/ShopCards.h"

class GameObject;
class Scene;
class Transform;

class ShopPopUp : public UIBase {
public:
    Transform* scaleBg = nullptr;
    ShopCards cards;
    GameObject* seeMore = nullptr;
    bool isShowAll = false;
    /// Bundles of the compact view when the revive popup opened the shop, and otherwise.
    std::vector<int32_t> reviveIndexLst{0, 2};
    std::vector<int32_t> otherIndexLst{0, 1};
    /// The cards of the compact view, in order.
    std::vector<GameObject*> showItemLst;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    /// The full view, without replaying the entrance.
    void OnSeeMoreClick();

    static ShopPopUp* Build(Scene& scene, Transform& canvas);

private:
    void layout();
    void showAnimation();
};
