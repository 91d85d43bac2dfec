// Makes new shadows for the shadow pool by copying the shadow template, whose second child is
// the shadow image.
#pragma once

#include "engine/core/Scene.h"
#include "game/common/FactorySO.h"

namespace ZELQ {

class BillardShadow;

class BillardShadowFactorySO : public FactorySO<BillardShadow> {
public:
    /// The template copied for every new shadow.
    Template billardShadowTemplate;

    /// A new copy of the template in the active scene; null (after an error line) without a
    /// template or when the copy carries no BillardShadow.
    BillardShadow* Create() override;

    /// The game's shadow: object "BillardShadow" with the contact shadow and the soft image.
    static Template StandardTemplate();
};

}  // namespace ZELQ
