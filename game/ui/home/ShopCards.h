// The shop's scrolling list, built the same way for the shop tab and the shop popup: the bundle
// cards (ShopItem) in the bundle group, then the coin cards (ShopCoin) in the coin group, one card
// a row. Sizes are canvas units.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

class GameObject;
class RectTransform;
class Scene;
class ScrollRect;
class Transform;

struct ShopCards {
    static constexpr float cardWidth = 960.0f;
    static constexpr float bundleHeight = 440.0f;
    static constexpr float coinHeight = 300.0f;
    static constexpr float gap = 30.0f;

    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectTransform* boxGroup = nullptr;
    RectTransform* coinGroup = nullptr;
    std::vector<GameObject*> boxes;
    std::vector<GameObject*> coins;

    /// Depth of `count` bundle rows (each row with the gap above it).
    static float BoxDepth(int count) { return static_cast<float>(count) * (bundleHeight + gap); }
    /// Depth of `count` coin rows, with the gap below the last.
    static float CoinDepth(int count) { return static_cast<float>(count) * (coinHeight + gap) + gap; }
    /// Shows only the cards given, one a row in the order given (bundles, then coins), hides the
    /// others, and sizes the content to them.
    void Show(const std::vector<GameObject*>& shownBoxes, const std::vector<GameObject*>& shownCoins);
    /// Every card, in catalogue order.
    void ShowAll() { Show(boxes, coins); }

    /// A viewport stretched over `parent` with the margins `offsetMin` (left, bottom) and
    /// `offsetMax` (right, top; negative inwards), holding every card of the catalogue.
    static ShopCards Build(Scene& scene, Transform& parent, glm::vec2 offsetMin, glm::vec2 offsetMax);
};
