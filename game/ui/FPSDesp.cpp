/*
 * Has its scene destroy the object it sits on during Awake.
 */
#include "game/ui/FPSDesp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void FPSDesp::Awake() { gameObject().scene().Destroy(&gameObject()); }
