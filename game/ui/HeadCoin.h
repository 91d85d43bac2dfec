// The coin counter in the screen headers: it shows the stored coins, bumps as each flying coin
// lands (coin-add channel) and re-reads the store when coins are spent (coin-change channel).
// Its icon is where flying coins aim. The level-complete screens build it in their headers.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class RectTransform;
class Scene;
class Text;
class Transform;

class HeadCoin : public Component {
public:
    Transform* iconTrans = nullptr;
    Text* coinText = nullptr;

    Transform* IconTrans() const { return iconTrans; }
    int32_t Current() const { return current; }

    void OnEnable() override;
    void OnDisable() override;

    /// Shows the stored coin count.
    void OnFresh();
    /// One flying coin worth `add` arrived.
    void OnCoinAdd(int32_t add);
    /// Opens the shop from the header.
    void OnShopBtnClick();

    /// A counter pill of 300 x 90 canvas units at `pos` under `parent`: the coin icon over its
    /// left end, the count beside it.
    static HeadCoin* Build(Scene& scene, Transform& parent, glm::vec2 pos);

private:
    void write();
    int32_t current = 0;
    bool listening = false;
};

/// Flies `amount` coins, shown under `layer`, from `from` into `counter`'s icon and calls `landed`
/// when the last arrives. With nothing to fly them with (no counter, no start, no coin layer) the
/// counter shows the new total at once and `landed` runs now.
void FlyCoinsToCounter(HeadCoin* counter, int32_t amount, Transform* layer, RectTransform* from,
                       std::function<void()> landed);
