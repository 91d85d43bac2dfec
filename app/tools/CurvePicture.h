// A tour's difficulty curve as a small PNG: one column per level, its win rate as a dot (blue
// Normal, orange Hard, red VeryHard; a square where straight pots and cuts cannot win it) on its
// 95 % interval, joined level to level; grey lines every 25 %, the tour's median dashed, 5 % red.
#pragma once

#include <string>
#include <vector>

#include "app/tools/PackCurve.h"

namespace CurvePicture {

/// False when the picture cannot be written.
bool Draw(const std::string& path, const std::vector<PackCurve::Level>& levels, double median);

}  // namespace CurvePicture
