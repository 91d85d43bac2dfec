/*
 * Destroys the object it sits on when it awakes.
 */
#include "game/progress/DebugDataLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void DebugDataLoader::Awake() { Scene::Active().Destroy(&gameObject()); }
