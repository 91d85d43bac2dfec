// Makes new balls for the ball pool by copying the ball template. The standard template builds
// a ball as the table scene expects it: a Billard with its BillardPhysics, a sphere collider of
// the ball radius on the ball layer, a rigid body and a skin renderer.
#pragma once

#include "engine/core/Scene.h"
#include "game/common/FactorySO.h"

namespace ZELQ {

class Billard;

class BillardFactorySO : public FactorySO<Billard> {
public:
    /// The template copied for every new ball.
    Template billardTemplate;

    /// A new copy of the template in the active scene; null (after an error line) without a
    /// template or when the copy carries no Billard.
    Billard* Create() override;

    /// The game's ball: object "Billard" on the ball layer.
    static Template StandardTemplate();
};

}  // namespace ZELQ
