/*
 * Overwrites an audio source's playback settings from one configuration, so a source used again
 * keeps none of its earlier values for them.
 */
#include "game/audio/AudioConfigurationSO.h"

void AudioConfigurationSO::ApplyTo(AudioSource& s) const {
    s.outputAudioMixerGroup = OutputMixerGroup;
    // The enumerators hold the priority numbers themselves, so the cast is the whole mapping:
    // Standard gives 128.
    s.priority = static_cast<int>(_priorityLevel);
    s.SetMute(Mute);
    s.SetVolume(Volume);
    s.pitch = Pitch;
    s.panStereo = PanStereo;
    s.reverbZoneMix = ReverbZoneMix;
    s.spatialBlend = SpatialBlend;
    s.rolloffMode = RolloffMode;
    s.minDistance = MinDistance;
    s.maxDistance = MaxDistance;
    s.spread = Spread;
    s.dopplerLevel = DopplerLevel;
    s.bypassEffects = BypassEffects;
    s.bypassListenerEffects = BypassListenerEffects;
    s.bypassReverbZones = BypassReverbZones;
    s.ignoreListenerVolume = IgnoreListenerVolume;
    s.ignoreListenerPause = IgnoreListenerPause;
}
