// Exact geometric tests of the physics world, in double precision: closest points, times of
// impact of moving spheres against triangles and spheres, and ray tests. Times are fractions of
// the motion: a sphere moves from c0 to c0 + d as t goes from 0 to 1.
#pragma once

#include <glm/glm.hpp>

namespace Sweep {

using V = glm::dvec3;

/// The point of triangle abc nearest to p.
V ClosestPointOnTriangle(const V& p, const V& a, const V& b, const V& c);

/// Earliest t in [0, 1] at which a sphere of radius r moving from c0 by d comes within r of the
/// triangle abc. A sphere already within r touches at t = 0 when it moves closer and never when it
/// moves away (the distance to a triangle is convex along a line).
bool SphereTriangle(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, double& t);
/// Which edges (ab, bc, ca) and corners (a, b, c) of a triangle a rim test looks at.
enum Rim : unsigned { RimAB = 1, RimBC = 2, RimCA = 4, RimA = 8, RimB = 16, RimC = 32, RimAll = 63 };

/// The same with the triangle's unit normal known (zero for a degenerate triangle). In a mesh an
/// edge or corner shared by several triangles need only be tested with one of them, `rim` naming
/// those this triangle owns: every triangle of the mesh met by the same sweep must then be tested.
bool SphereTriangle(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, const V& normal,
                    double& t, unsigned rim = RimAll);

/// Earliest t in [0, 1] at which a sphere starting clear of the triangle meets the edges or
/// corners named by `rim`.
bool RimTime(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, double& t,
             unsigned rim = RimAll);

/// Earliest t in [0, 1] at which a point moving from c0 by d comes within r of q, with the same
/// rule for a start within r.
bool SpherePoint(const V& c0, const V& d, double r, const V& q, double& t);

/// Ray from o along d (any length): t in [0, 1] of the hit on the triangle, both faces counted.
bool RayTriangle(const V& o, const V& d, const V& a, const V& b, const V& c, double& t);

}  // namespace Sweep
