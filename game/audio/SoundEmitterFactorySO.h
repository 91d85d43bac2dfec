// Makes new sound emitters for the emitter pool by copying the template it holds.
#pragma once

#include "engine/core/Scene.h"
#include "game/common/FactorySO.h"

class SoundEmitter;

class SoundEmitterFactorySO : public FactorySO<SoundEmitter> {
public:
    /// The template copied for every new emitter.
    Template soundEmitterTemplate;

    /// A new copy of the template in the active scene; null (after an error line) without a
    /// template or when the copy carries no SoundEmitter.
    SoundEmitter* Create() override;

    /// The game's emitter: object "SoundEmitter" with an audio source and the emitter.
    static Template StandardTemplate();
};
