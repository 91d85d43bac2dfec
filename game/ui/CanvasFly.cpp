/*
 * Makes tweens that write canvas positions and alphas, and returns them so that the caller can
 * delay, chain or ease them further. Each is targeted at what it changes and linked to that
 * object.
 */
#include "game/ui/CanvasFly.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace CanvasFly {

Tween Move(RectTransform& rect, glm::vec2 to, float seconds, Ease easeX, Ease easeY) {
    // The start point is shared state because it is filled in on the first step, long after Move
    // has returned.
    auto from = std::make_shared<glm::vec2>(0.0f);
    auto started = std::make_shared<bool>(false);
    RectTransform* r = &rect;
    // The tween itself runs linearly so that k is plain progress, and each axis then bends it with
    // its own ease. Going from x 100 to 300, an eased kx of 0.5 gives 200 whatever ky is.
    return Tween::Value(
               0.0f, 1.0f, seconds,
               [r, to, from, started, easeX, easeY](float k) {
                   if (!*started) {
                       *from = r->canvasPosition();
                       *started = true;
                   }
                   const float kx = EaseValue(easeX, k);
                   const float ky = EaseValue(easeY, k);
                   r->SetCanvasPosition({from->x + (to.x - from->x) * kx, from->y + (to.y - from->y) * ky});
               })
        .SetEase(Ease::Linear)
        .SetTarget(&rect.transform())
        .SetLink(rect.gameObject());
}

Tween Fade(Graphic& graphic, float to, float seconds) {
    Graphic* g = &graphic;
    return Tween::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, to, seconds)
        .SetTarget(g)
        .SetLink(graphic.gameObject());
}

Tween Fade(CanvasGroup& group, float to, float seconds) {
    CanvasGroup* g = &group;
    return Tween::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, seconds)
        .SetTarget(g)
        .SetLink(group.gameObject());
}

}  // namespace CanvasFly
