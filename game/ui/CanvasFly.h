// Tweens the reward animations share: a flight to a point of the canvas with its own ease across
// and up (a curve, not a line), and fades of a picture, a label or a group. Canvas points are
// RectTransform::canvasPosition, so a flight lands on its target whatever lies between them.
#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

class CanvasGroup;
class Graphic;
class RectTransform;

namespace CanvasFly {
/// `rect`'s pivot to canvas point `to` over `seconds`, across eased by `easeX`, up by `easeY`;
/// it starts from where `rect` is when the tween starts (after any delay).
Tween Move(RectTransform& rect, glm::vec2 to, float seconds, Ease easeX, Ease easeY);
/// The graphic's alpha to `to`.
Tween Fade(Graphic& graphic, float to, float seconds);
/// The group's alpha to `to`.
Tween Fade(CanvasGroup& group, float to, float seconds);
}  // namespace CanvasFly
