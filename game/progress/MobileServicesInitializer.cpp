/*
 * Awake skips initialisation when it was already done, but keeps its object alive in either case.
 */
#include "game/progress/MobileServicesInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progress/MobileServices.h"

void MobileServicesInitializer::Awake() {
    if (!MobileServices::IsInitialized()) MobileServices::Initialize();
    gameObject().scene().DontDestroyOnLoad(&gameObject());
}
