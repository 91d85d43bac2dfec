// Clips the drawing and the pointer hits of everything below it to its own rectangle (a scroll
// view's viewport). Axis-aligned: a rotated mask clips to its bounds.
#pragma once

#include "engine/core/Component.h"

class RectMask : public Component {};
