// The pool of sound emitters the audio manager plays effects on; it takes only an emitter factory.
#pragma once

#include "game/audio/SoundEmitter.h"
#include "game/common/ComponentPoolSO.h"

class SoundEmitterFactorySO;

class SoundEmitterPoolSO : public ComponentPoolSO<SoundEmitter> {
public:
    IFactory<SoundEmitter>* Factory() const override;
    /// Keeps `factory` when it is a SoundEmitterFactorySO; any other value leaves the pool without one.
    void SetFactory(IFactory<SoundEmitter>* factory) override;

private:
    SoundEmitterFactorySO* _factory = nullptr;
};
