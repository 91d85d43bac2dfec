/*
 * Scales the screen height to the 540-wide reference, takes a clamped share of what lies beyond a
 * fixed line as margin, and answers non-positive widths with the smallest margins.
 */
#include "game/ui/IngamePositionCalculator.h"

#include <algorithm>

float IngamePositionCalculator::GetTopPosY(float width, float height) {
    if (width <= 0.0f) return 885.0f;
    float x = (referenceWidth / width * height - 810.0f) * 0.5f;
    return 810.0f + std::clamp(x, 75.0f, 115.0f);
}

float IngamePositionCalculator::GetBottomPosY(float width, float height) {
    if (width <= 0.0f) return -762.0f;
    float x = (referenceWidth / width * height - 690.0f - 150.0f) * 0.6f;
    return -690.0f - std::clamp(x, 72.0f, 115.0f);
}
