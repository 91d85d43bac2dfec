/*
 * Tests spots for balls and repairs bad ones against the table on show and the controller's
 * current balls, both looked up afresh instead of being stored. The repair loop finds what a spot
 * violates, lets the matching fixer propose a replacement, and repeats until a pass changes
 * nothing. The fixers try a fixed fan of candidates with the full legality test and may return an
 * illegal one, so their result has to be tested again. When the loop does not settle, a ring
 * search from the spot first asked for takes over.
 */
#include "game/table/PositionCheck.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableBounds.h"

namespace {

glm::vec3 rotateAboutUp(const glm::vec3& v, float degrees) {
    return Transform::FromEuler({0.0f, degrees, 0.0f}) * v;
}

// The state is checked besides activeSelf because a captured ball stays active until its scripted
// fall ends. The comparison is strict, so a distance of exactly 2.05 R is legal; for R = 0.03 that
// is 0.0615.
bool overlapsBillard(const ZELQ::Billard* b, const glm::vec3& position) {
    if (!b || !b->gameObject().activeSelf()) return false;
    if (b->physics() && b->physics()->state() == ZELQ::BillardState::pocketed) return false;
    return glm::length(b->transform().position() - position) <
           PositionCheck::BillardSpacing * ZELQ::GamePhysics::R();
}

std::string format3(const glm::vec3& v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

}  // namespace

Table* PositionCheck::CurrentTable() { return Table::Shown(); }

// The trigger sphere sits past the mouth line, so its radius no longer marks where the table
// ends: a placed ball keeps its own radius off the circle within which the pocket takes balls.
float PositionCheck::PocketClearance(const PocketTrigger& pocket) {
    // For a pocket radius of 0.05 and R = 0.03 this is 0.06 + 0.03 = 0.09.
    return pocket.Reach() + ZELQ::GamePhysics::R();
}

// The static empty list gives the returned reference something lasting to refer to when there is
// no controller.
const std::vector<ZELQ::Billard*>& PositionCheck::CurrentBillards() {
    static const std::vector<ZELQ::Billard*> none;
    ZELQ::BillardController* controller = ZELQ::BillardController::Instance();
    return controller ? controller->GetAllBillards() : none;
}

// No ball is exempt: one that is already shown and listed blocks its own spot. IsLegalBillard is
// the test that leaves out the ball being moved.
bool PositionCheck::IsInTableLegalPosition(const glm::vec3& position) {
    Table* table = CurrentTable();
    if (!table || !table->bounds()) return false;
    if (!table->bounds()->Contains(position)) return false;
    if (GetOverLapPocket(table->Pockets(), position)) return false;
    return GetOverLapBillard(CurrentBillards(), position) == nullptr;
}

bool PositionCheck::IsLegalBillard(const ZELQ::Billard* current, const glm::vec3& aimPos) {
    Table* table = CurrentTable();
    if (!table) return false;
    if (GetOverLapPocket(table->Pockets(), aimPos)) return false;
    return GetOverLapBillardExcept(CurrentBillards(), aimPos, current) == nullptr;
}

bool PositionCheck::IsOutTableBounds(const TableBounds& bounds, const glm::vec3& position, BoundHit& hit) {
    if (bounds.Contains(position)) {
        hit = BoundHit{position, glm::vec3(0.0f), position, 0.0f};
        return false;
    }
    hit = bounds.ClosestPoint(position);
    return true;
}

PocketTrigger* PositionCheck::GetOverLapPocket(const std::vector<PocketTrigger*>& pockets,
                                               const glm::vec3& position) {
    for (PocketTrigger* p : pockets)
        if (p && glm::length(p->position() - position) < PocketClearance(*p)) return p;
    return nullptr;
}

ZELQ::Billard* PositionCheck::GetOverLapBillard(const std::vector<ZELQ::Billard*>& billards,
                                                const glm::vec3& position) {
    for (ZELQ::Billard* b : billards)
        if (overlapsBillard(b, position)) return b;
    return nullptr;
}

ZELQ::Billard* PositionCheck::GetOverLapBillardExcept(const std::vector<ZELQ::Billard*>& billards,
                                                      const glm::vec3& position,
                                                      const ZELQ::Billard* current) {
    for (ZELQ::Billard* b : billards)
        if (b != current && overlapsBillard(b, position)) return b;
    return nullptr;
}

glm::vec3 PositionCheck::GetFixedPositionByPocket(const PocketTrigger& pocket, const glm::vec3& position) {
    (void)position;
    const glm::vec3 back = -pocket.foward() * PocketClearance(pocket);
    // Tried from straight out of the mouth towards the sides, so the first legal spot is the one
    // turned least. If none is legal the 60 degree spot is returned as it is.
    static const float angles[] = {0, -15, 15, -30, 30, -45, 45, -60, 60};
    glm::vec3 candidate = pocket.position();
    for (float a : angles) {
        candidate = pocket.position() + rotateAboutUp(back, a);
        if (IsInTableLegalPosition(candidate)) return candidate;
    }
    return candidate;
}

glm::vec3 PositionCheck::GetFixedPositionByBillard(const ZELQ::Billard& billard, const glm::vec3& position) {
    const glm::vec3 centre = billard.transform().position();
    glm::vec3 d = position - centre;
    // Below a distance of about 1e-5 there is no usable direction, and normalizing a zero vector
    // would give NaN, so +z stands in.
    d = glm::dot(d, d) < 9.9999994e-11f ? glm::vec3(0, 0, 1) : glm::normalize(d);
    // A micrometre beyond the spacing, so rounding never puts the spot back inside it.
    const float reach = BillardSpacing * ZELQ::GamePhysics::R() + 1e-6f;
    glm::vec3 candidate = centre;
    // 24 steps of 15 degrees make one full turn. Step 0 keeps the direction from the ball to the
    // asked spot, so the ball is moved straight away from its neighbour where that is legal.
    for (int i = 0; i < 24; ++i) {
        candidate = centre + rotateAboutUp(d, 15.0f * static_cast<float>(i)) * reach;
        if (IsInTableLegalPosition(candidate)) return candidate;
    }
    return candidate;
}

glm::vec3 PositionCheck::GetFixedBillardPosition(glm::vec3 pos) {
    Table* table = CurrentTable();
    if (!table || !table->bounds()) return pos;
    const glm::vec3 asked = pos;
    // Each fix can undo another: leaving a pocket may end on a ball, and leaving a ball may cross
    // the rail. Only a pass in which all three tests find nothing proves the spot legal, so any
    // change calls for another pass.
    for (int pass = 0; pass < MaxFixPasses; ++pass) {
        Log::Info("GetFixedBillardPosition");
        bool changed = false;
        if (!table->bounds()->Contains(pos)) {
            BoundHit hit = table->bounds()->ClosestPoint(pos);
            // Goes 0.001 past the boundary point, against its normal, so that the spot does not
            // lie exactly on the edge, where rounding could decide the next Contains test.
            pos = hit.point - hit.normal * 0.001f;
            changed = true;
        }
        if (PocketTrigger* pocket = GetOverLapPocket(table->Pockets(), pos)) {
            pos = GetFixedPositionByPocket(*pocket, pos);
            if (Log::IsEnabled()) Log::Info("pocket fix at {}", format3(pos));
            changed = true;
        }
        if (ZELQ::Billard* ball = GetOverLapBillard(CurrentBillards(), pos)) {
            pos = GetFixedPositionByBillard(*ball, pos);
            if (Log::IsEnabled()) Log::Info("billard fix at {}", format3(pos));
            changed = true;
        }
        if (!changed) return pos;
    }
    // The fixes chase each other (a crowded spot): take the nearest legal spot instead.
    glm::vec3 found;
    // Searches from `asked` and not from `pos`, which may have wandered far off during the passes.
    if (spiralSearch(asked, found)) {
        Log::Warning("GetFixedBillardPosition gave up after {} passes, nearest legal spot {}", MaxFixPasses,
                     format3(found));
        return found;
    }
    Log::Warning("GetFixedBillardPosition found no legal spot on the table, keeping {}", format3(pos));
    // Callers can get an illegal spot here, and also the unchanged input when no table is on show.
    return pos;
}

bool PositionCheck::spiralSearch(const glm::vec3& from, glm::vec3& found) {
    // Rings a quarter radius apart, points about as far apart on each ring, out to the
    // farthest corner of a table.
    const float step = 0.25f * ZELQ::GamePhysics::R();
    // Height is dropped: every spot tried, and so every spot found, has y = 0.
    const glm::vec3 centre(from.x, 0.0f, from.z);
    if (IsInTableLegalPosition(centre)) {
        found = centre;
        return true;
    }
    // Rings grow outwards, so the first legal point lies on the smallest ring that has one among
    // its samples. The number of points grows with the square of the ring count and each is tested
    // against the pockets and balls, which makes a full search costly. R must be above 0, or r
    // would never advance.
    for (float r = step; r < 2.5f; r += step) {
        // Ring k has radius k * step and so ceil(6.283 * k) points: 7, 13, 19 and so on.
        const int points = std::max(6, static_cast<int>(std::ceil(6.2831853f * r / step)));
        for (int i = 0; i < points; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
            glm::vec3 p = centre + glm::vec3(std::sin(a) * r, 0.0f, std::cos(a) * r);
            if (IsInTableLegalPosition(p)) {
                found = p;
                return true;
            }
        }
    }
    return false;
}
