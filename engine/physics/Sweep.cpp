/*
 * Finds when a moving sphere first touches a triangle by treating it as a point moving towards the
 * triangle grown by the radius. SphereTriangle tries the flat face first, then leaves edges and
 * corners to RimTime, which keeps the earliest answer from EdgeTime and SpherePoint. Starts
 * already within the radius are settled before the edges are tried, because EdgeTime does not
 * report them. On a miss the caller's t is left untouched.
 */
#include "engine/physics/Sweep.h"

#include <cmath>
#include <limits>

namespace Sweep {
namespace {

// Removes the part of the motion along the edge, which leaves a point moving against a circle of
// radius r, solved as a quadratic. From 3 away, moving 4 straight at the edge with r = 1: a = 16,
// b = -12, c = 8, so t = (12 - 4) / 16 = 0.5.
bool EdgeTime(const V& c0, const V& d, double r2, const V& p0, const V& p1, double& t) {
    V e = p1 - p0;
    double ee = glm::dot(e, e);
    if (ee <= 0.0) return false;
    V m = c0 - p0;
    double md = glm::dot(m, e), dd = glm::dot(d, e);
    V mp = m - e * (md / ee);
    V dp = d - e * (dd / ee);
    double a = glm::dot(dp, dp);
    if (a <= 0.0) return false;  // moving along the edge: only its ends can be met
    double b = glm::dot(mp, dp);
    // Not approaching the edge's line, so there is no entry ahead.
    if (b >= 0.0) return false;
    double c = glm::dot(mp, mp) - r2;
    double disc = b * b - a * c;
    if (disc < 0.0) return false;
    double tt = (-b - std::sqrt(disc)) / a;
    // A start already inside the endless cylinder gives a negative root and is refused here.
    if (tt < 0.0 || tt > 1.0) return false;
    double u = (md + dd * tt) / ee;
    // The cylinder is entered beyond an end of the edge; only the corner tests can find a touch
    // there.
    if (u < 0.0 || u > 1.0) return false;
    t = tt;
    return true;
}

}  // namespace

bool RimTime(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, double& t, unsigned rim) {
    double r2 = r * r;
    double best = std::numeric_limits<double>::infinity();
    double tt = 0.0;
    if ((rim & RimAB) && EdgeTime(c0, d, r2, a, b, tt) && tt < best) best = tt;
    if ((rim & RimBC) && EdgeTime(c0, d, r2, b, c, tt) && tt < best) best = tt;
    if ((rim & RimCA) && EdgeTime(c0, d, r2, c, a, tt) && tt < best) best = tt;
    if ((rim & RimA) && SpherePoint(c0, d, r, a, tt) && tt < best) best = tt;
    if ((rim & RimB) && SpherePoint(c0, d, r, b, tt) && tt < best) best = tt;
    if ((rim & RimC) && SpherePoint(c0, d, r, c, tt) && tt < best) best = tt;
    // Infinity, meaning nothing was met, fails here too.
    if (best > 1.0) return false;
    t = best;
    return true;
}

V ClosestPointOnTriangle(const V& p, const V& a, const V& b, const V& c) {
    // Voronoi regions of the vertices, then the edges, then the face.
    V ab = b - a, ac = c - a, ap = p - a;
    double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0) return a;
    V bp = p - b;
    double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a. A weight of zero or less
    // puts p on the outer side of the opposite edge.
    double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
        // Equals the squared length of ab, so it is zero only when a and b coincide.
        double den = d1 - d3;
        return den != 0.0 ? a + ab * (d1 / den) : a;
    }
    V cp = p - c;
    double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6) return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
        double den = d2 - d6;
        return den != 0.0 ? a + ac * (d2 / den) : a;
    }
    double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
        double den = (d4 - d3) + (d5 - d6);
        return den != 0.0 ? b + (c - b) * ((d4 - d3) / den) : b;
    }
    double sum = va + vb + vc;
    if (sum == 0.0) return a;  // degenerate triangle
    double v = vb / sum, w = vc / sum;
    return a + ab * v + ac * w;
}

bool SpherePoint(const V& c0, const V& d, double r, const V& q, double& t) {
    V m = c0 - q;
    double c = glm::dot(m, m) - r * r;
    double b = glm::dot(m, d);
    // Starting inside: the sign of b tells approach from retreat, and a body at rest counts as no
    // touch.
    if (c < 0.0) {
        if (b < 0.0) {
            t = 0.0;
            return true;
        }
        return false;
    }
    if (b >= 0.0) return false;
    double a = glm::dot(d, d);
    double disc = b * b - a * c;
    if (a <= 0.0 || disc < 0.0) return false;
    double tt = (-b - std::sqrt(disc)) / a;
    if (tt > 1.0) return false;
    // Guards against a root that rounding pushes just below zero.
    t = tt > 0.0 ? tt : 0.0;
    return true;
}

bool SphereTriangle(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, double& t) {
    V n0 = glm::cross(b - a, c - a);
    double nl = glm::length(n0);
    return SphereTriangle(c0, d, r, a, b, c, nl > 0.0 ? n0 / nl : V(0.0), t);
}

bool SphereTriangle(const V& c0, const V& d, double r, const V& a, const V& b, const V& c, const V& normal,
                    double& t, unsigned rim) {
    double r2 = r * r;
    // The plane distance below needs a unit normal; a degenerate triangle has none and goes
    // straight to the closest-point test.
    if (normal != V(0.0)) {
        V n = normal;
        double s0 = glm::dot(n, c0 - a);
        // Turns the normal to the side the sphere starts on, so both faces are solid.
        if (s0 < 0.0) {
            n = -n;
            s0 = -s0;
        }
        double vn = glm::dot(n, d);
        if (s0 >= r) {
            // Clear of the plane at the start: the first touch is either where the leading point
            // crosses the plane inside the triangle, or on the rim; never before the crossing.
            if (vn >= 0.0) return false;
            // With s0 = 0.5, r = 0.1 and vn = -0.8, the plane is reached at t = 0.5.
            double tt = (s0 - r) / -vn;
            if (tt > 1.0) return false;
            V p = c0 + d * tt - n * r;
            // Computed from the corners rather than taken from `normal`, so the inside tests
            // follow the winding of abc whichever way n was turned.
            V n1 = glm::cross(b - a, c - a);
            if (glm::dot(glm::cross(b - a, p - a), n1) >= 0.0 &&
                glm::dot(glm::cross(c - b, p - b), n1) >= 0.0 &&
                glm::dot(glm::cross(a - c, p - c), n1) >= 0.0) {
                t = tt;
                return true;
            }
            return RimTime(c0, d, r, a, b, c, t, rim);
        }
    }
    // The sphere cuts the plane but may still lie beside the triangle, so the true distance
    // decides.
    V w = c0 - ClosestPointOnTriangle(c0, a, b, c);
    double w2 = glm::dot(w, w);
    if (w2 < r2) {
        if (glm::dot(d, w) < 0.0) {
            t = 0.0;
            return true;
        }
        return false;
    }
    // Out of reach: the sphere gets no closer than its start distance minus its travel.
    double reach = r + std::sqrt(glm::dot(d, d));
    // Compared squared to spare a root; beyond this the edge and corner tests cannot succeed.
    if (w2 > reach * reach) return false;
    return RimTime(c0, d, r, a, b, c, t, rim);
}

bool RayTriangle(const V& o, const V& d, const V& a, const V& b, const V& c, double& t) {
    V e1 = b - a, e2 = c - a;
    V p = glm::cross(d, e2);
    double det = glm::dot(e1, p);
    // The ray runs parallel to the plane, or the triangle has no area.
    if (det == 0.0) return false;
    double inv = 1.0 / det;
    V s = o - a;
    double u = glm::dot(s, p) * inv;
    // u and v are the hit's weights for b and c; both must be non-negative with a sum of at most
    // 1.
    if (u < 0.0 || u > 1.0) return false;
    V q = glm::cross(s, e1);
    double v = glm::dot(d, q) * inv;
    if (v < 0.0 || u + v > 1.0) return false;
    double tt = glm::dot(e2, q) * inv;
    if (tt < 0.0 || tt > 1.0) return false;
    t = tt;
    return true;
}

}  // namespace Sweep
