// The pool of one named effect; it takes only an effect factory.
#pragma once

#include <string>

#include "game/common/ComponentPoolSO.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectPlayerFactorySO.h"

class EffectPlayerPoolSO : public ComponentPoolSO<EffectPlayer> {
public:
    IFactory<EffectPlayer>* Factory() const override { return _factory; }
    /// Keeps `factory` when it is an EffectPlayerFactorySO; any other value leaves none.
    void SetFactory(IFactory<EffectPlayer>* factory) override {
        _factory = dynamic_cast<EffectPlayerFactorySO*>(factory);
    }
    /// The effect name of the factory's template, or empty.
    std::string EffName() const { return _factory ? _factory->Name() : std::string(); }

private:
    EffectPlayerFactorySO* _factory = nullptr;
};
