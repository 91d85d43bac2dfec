// One pooled effect on the table (a pocketing burst, a tap mark, a penalty mark, a target
// marker). Its name is its pool's; `duration` is how long it plays before it goes back.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class EffectPlayer : public Component {
public:
    /// The pool's name ("billard_pocketed", ...).
    std::string effName;
    /// Seconds the effect plays (its clip or particle run); 0 or less: it goes back at once.
    float duration = 0.0f;

    const std::string& Name() const { return effName; }
    /// Records the template this copy was made from.
    void Init(const Template& player) { sourceTemplate = player; }
    const Template& SourceTemplate() const { return sourceTemplate; }

private:
    Template sourceTemplate;
};
