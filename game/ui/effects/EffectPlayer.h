// One pooled effect on the table (a pocketing burst, a tap mark, a penalty mark, a target
// marker, a celebration). Its name is its pool's; `duration` is how long it plays before it goes
// back. Its look plays from an animator clip named "Play" on the same object and from the
// particle bursts under it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class EffectPlayer : public Component {
public:
    /// The clip an effect's animator plays.
    static constexpr const char* Clip = "Play";

    /// The pool's name ("billard_pocketed", ...).
    std::string effName;
    /// Seconds the effect plays (its clip or particle run); 0 or less: it goes back at once.
    float duration = 0.0f;
    /// Starts the clip whenever the object is shown (celebrations, held markers, buff stages).
    bool playOnEnable = false;

    const std::string& Name() const { return effName; }
    /// Records the template this copy was made from.
    void Init(const Template& player) { sourceTemplate = player; }
    const Template& SourceTemplate() const { return sourceTemplate; }

    void OnEnable() override;
    /// Plays the clip from its start; false when the effect has none.
    bool PlayAnimation();
    /// Fires every particle burst under the effect (and its clip, when it has one); false when
    /// it has no burst.
    bool PlayParticle();

private:
    Template sourceTemplate;
};
