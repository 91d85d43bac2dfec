/*
 * Looks up a fixed set of resting points by item count and tweens each item to its own point.
 * Spread asks Positions for the set, refuses a count that has none, then gives each item a
 * sequence (wait, flight, start of the bob) and a separate growth tween. The sequence, the bob and
 * the growth all carry the item's transform as their target, so one Tween::KillTarget on that
 * transform reaches them.
 */
#include "game/ui/BoxItemLayout.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RewardSkin.h"

const std::vector<glm::vec2>& BoxItemLayout::Positions(size_t count) {
    static const std::array<std::vector<glm::vec2>, 7> table = {{
        {},
        {{0.0f, 575.0f}},
        {{-250.0f, 575.0f}, {250.0f, 575.0f}},
        {{-400.0f, 475.0f}, {0.0f, 625.0f}, {400.0f, 475.0f}},
        {{-200.0f, 750.0f}, {200.0f, 750.0f}, {-350.0f, 400.0f}, {350.0f, 400.0f}},
        {{-200.0f, 750.0f}, {200.0f, 750.0f}, {-400.0f, 400.0f}, {0.0f, 450.0f}, {400.0f, 400.0f}},
        {{-300.0f, 725.0f},
         {0.0f, 825.0f},
         {300.0f, 725.0f},
         {-400.0f, 375.0f},
         {0.0f, 425.0f},
         {400.0f, 375.0f}},
    }};
    return count < table.size() ? table[count] : table[0];
}

bool BoxItemLayout::Spread(const std::vector<RewardSkin*>& items) {
    const std::vector<glm::vec2>& places = Positions(items.size());
    // Seven or more items get the empty entry 0, so the sizes differ; zero items match it in size,
    // hence the separate empty test.
    if (places.size() != items.size() || items.empty()) {
        Log::Error("A box of {} items has no positions", items.size());
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        Transform& t = items[i]->transform();
        items[i]->gameObject().SetActive(true);
        // With six items the last one (i = 5) waits 0.15 s and lands at 0.45 s.
        const float delay = static_cast<float>(i) * 0.03f;
        const glm::vec3 to(places[i], 0.0f);
        Tween::KillTarget(&t);
        Sequence move = Sequence::Create();
        move.AppendInterval(delay);
        move.Append(Tween::LocalMove(t, to, 0.3f).SetEase(Ease::OutBack));
        Transform* item = &t;
        // An endless loop would never let a sequence finish, so the bob is a tween of its own,
        // started on landing. It needs its own target and link because the sequence's do not cover
        // it.
        move.AppendCallback([item, to] {
            Tween::LocalMoveY(*item, to.y + 20.0f, 1.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(item)
                .SetLink(item->gameObject());
        });
        move.SetTarget(&t);
        move.SetLink(items[i]->gameObject());
        Tween::Scale(t, 2.5f, 0.25f).SetDelay(delay).SetTarget(&t);
    }
    return true;
}
