// Makes effect players for an effect pool by copying its template; the template's effect name
// names the pool.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/common/FactorySO.h"
#include "game/ui/effects/EffectPlayer.h"

class EffectPlayerFactorySO : public FactorySO<EffectPlayer> {
public:
    /// The template copied for every new effect; it must carry an EffectPlayer.
    Template effTemplate;
    /// The template's effect name, read once from a first copy.
    std::string effName;

    /// A copy in the active scene that knows its template; null (with an error line) without one.
    EffectPlayer* Create() override;
    const std::string& Name() const { return effName; }
    const Template& EffTemplate() const { return effTemplate; }
};
