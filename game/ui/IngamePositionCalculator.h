// Where the in-game top bar and prop bar sit for a screen shape. The figures are on a 540-unit-
// wide reference: a taller screen gives the bars more room from the edges, within limits. The
// in-game display and the tutorial overlay place their bars with it.
#pragma once

class IngamePositionCalculator {
public:
    /// Reference width the figures are measured on.
    static constexpr float referenceWidth = 540.0f;

    /// Anchored y of the top bar for a screen of `width` x `height` pixels: 885 to 925.
    static float GetTopPosY(float width, float height);
    /// Anchored y of the prop bar: -762 to -805.
    static float GetBottomPosY(float width, float height);

    /// The margin between the top edge and the top bar's centre, reference units (75 to 115).
    static float TopMargin(float width, float height) { return GetTopPosY(width, height) - 810.0f; }
    /// The margin between the bottom edge and the prop bar's centre, reference units (72 to 115).
    static float BottomMargin(float width, float height) { return -690.0f - GetBottomPosY(width, height); }
};
