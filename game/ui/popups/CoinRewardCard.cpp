/*
 * Assembles the card from UIKit parts and returns pointers to the pieces a screen needs later. The
 * panel's transform is the parent of the rest, so the parts belong to the card and move with it.
 */
#include "game/ui/popups/CoinRewardCard.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"

// Both buttons end in the same callback and differ only in the flag: true from CoinAdBtn, false
// from CoinBtn. An empty onClaim is allowed and makes a press claim nothing.
CoinRewardCard CoinRewardCard::Build(Scene& scene, const char* name, Transform& parent, glm::vec2 pos,
                                     std::function<void(bool isAd)> onClaim) {
    CoinRewardCard made;
    Image* coins = UIKit::Panel(scene, name, parent, pos, {860.0f, 440.0f}, UIKit::panelEdge, 48);
    made.card = &coins->gameObject();
    Transform& c = coins->gameObject().transform();
    made.coinPicture = UIKit::Element(scene, "CoinIcon", c, {-190.0f, 130.0f}, {130.0f, 130.0f});
    auto* coinPictureImage = made.coinPicture->gameObject().AddComponent<Image>();
    coinPictureImage->sprite = UIItemManager::CoinSprite();
    coinPictureImage->raycastTarget = false;
    made.coinText =
        UIKit::Label(scene, "Coin", c, {0.0f, 130.0f}, {260.0f, 110.0f}, "+10", 90.0f, UIKit::gold);
    made.multiText =
        UIKit::Label(scene, "Multi", c, {240.0f, 130.0f}, {220.0f, 110.0f}, "x2", 90.0f, UIKit::orange);
    // This lambda copies onClaim and the next one moves it, so this button must be built first;
    // otherwise it would copy a moved-from function.
    made.adBtn = UIKit::TextButton(scene, "CoinAdBtn", c, {0.0f, -40.0f}, {600.0f, 150.0f}, "MULTIPLY",
                                   UIKit::blue, [onClaim] {
                                       if (onClaim) onClaim(true);
                                   });
    UIKit::TextButton(scene, "CoinBtn", c, {0.0f, -170.0f}, {420.0f, 100.0f}, "CLAIM", UIKit::green,
                      [onClaim = std::move(onClaim)] {
                          if (onClaim) onClaim(false);
                      });
    return made;
}
