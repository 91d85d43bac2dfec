// Placement checks: whether a spot on the table on show is legal for a ball (inside the playing
// area, outside every pocket's trigger sphere, at least 2.05 ball radii from every shown ball
// that is not pocketed), and the search that moves an illegal spot to a nearby legal one. The
// ball controller places every ball through here; the cue controller checks the cue ball held
// by hand.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/table/BoundHit.h"

namespace ZELQ {
class Billard;
}
class PocketTrigger;
class Table;
class TableBounds;

class PositionCheck {
public:
    /// Least centre distance between two balls, in ball radii.
    static constexpr float BillardSpacing = 2.05f;
    /// Passes of GetFixedBillardPosition before it falls back to a spiral search: a longer chase
    /// only walks from ball to ball across a crowded table, ever farther from the asked spot.
    static constexpr int MaxFixPasses = 16;

    /// Legal spot for a new ball; false with no table on show.
    static bool IsInTableLegalPosition(const glm::vec3& position);
    /// Legal spot for moving `current` by hand: no pocket, no other ball near (the playing area
    /// is checked separately with IsOutTableBounds); false with no table on show.
    static bool IsLegalBillard(const ZELQ::Billard* current, const glm::vec3& aimPos);
    /// True when `position` is outside `bounds`; `hit` is then the closest boundary point, else
    /// (position, zero normal, position, 0).
    static bool IsOutTableBounds(const TableBounds& bounds, const glm::vec3& position, BoundHit& hit);
    /// The first pocket whose clearance (PocketClearance) exceeds its distance to `position`, or
    /// none.
    /// Distance from a pocket's centre that a placed ball's centre keeps: the pocket's reach
    /// plus a ball radius.
    static float PocketClearance(const PocketTrigger& pocket);
    static PocketTrigger* GetOverLapPocket(const std::vector<PocketTrigger*>& pockets,
                                           const glm::vec3& position);
    /// The first shown, non-pocketed ball closer than 2.05 R, or none.
    static ZELQ::Billard* GetOverLapBillard(const std::vector<ZELQ::Billard*>& billards,
                                            const glm::vec3& position);
    static ZELQ::Billard* GetOverLapBillardExcept(const std::vector<ZELQ::Billard*>& billards,
                                                  const glm::vec3& position, const ZELQ::Billard* current);
    /// A legal spot near `pos`: pulled inside, off pockets and off balls until nothing changes.
    /// After MaxFixPasses passes, the legal spot nearest to `pos` on a spiral over the table, or
    /// the last candidate when there is none (with a warning).
    static glm::vec3 GetFixedBillardPosition(glm::vec3 pos);
    /// A spot on the pocket's rim towards the table, turning up to 60 degrees each way.
    static glm::vec3 GetFixedPositionByPocket(const PocketTrigger& pocket, const glm::vec3& position);
    /// A spot touching `billard`, turning round it in 15 degree steps.
    static glm::vec3 GetFixedPositionByBillard(const ZELQ::Billard& billard, const glm::vec3& position);

    /// The table on show, or none.
    static Table* CurrentTable();
    /// The balls on the table (the ball controller's), or an empty list.
    static const std::vector<ZELQ::Billard*>& CurrentBillards();

private:
    static bool spiralSearch(const glm::vec3& from, glm::vec3& found);
};
