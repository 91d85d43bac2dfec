/*
 * Filters trigger entries by exact tag and hands a match to the AudioCue beside it, if there is
 * one.
 */
#include "game/audio/AudioCueOnEnter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioCue.h"

void AudioCueOnEnter::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != _tagToDetect) return;
    if (AudioCue* cue = gameObject().GetComponent<AudioCue>()) cue->PlayAudioCue();
}
