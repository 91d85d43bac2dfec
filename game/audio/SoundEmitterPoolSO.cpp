/*
 * Stores the pool's factory as a plain pointer, its type checked at run time.
 */
#include "game/audio/SoundEmitterPoolSO.h"

#include "game/audio/SoundEmitterFactorySO.h"

IFactory<SoundEmitter>* SoundEmitterPoolSO::Factory() const { return _factory; }

void SoundEmitterPoolSO::SetFactory(IFactory<SoundEmitter>* factory) {
    _factory = dynamic_cast<SoundEmitterFactorySO*>(factory);
}
