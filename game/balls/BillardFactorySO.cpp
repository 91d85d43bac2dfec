/*
 * Turns a ball template into Billard components for a pool. StandardTemplate returns the function
 * that builds a complete ball, and Create instantiates whichever template has been set.
 */
#include "game/balls/BillardFactorySO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardLook.h"
#include "game/balls/BillardSkin.h"
#include "game/physics/BillardPhysics.h"
#include "game/physics/GamePhysics.h"

namespace ZELQ {

Billard* BillardFactorySO::Create() {
    if (!billardTemplate) {
        Log::Error("BillardFactorySO {} has no ball template", name);
        return nullptr;
    }
    GameObject* copy = Scene::Active().Instantiate(billardTemplate);
    Billard* billard = copy ? copy->GetComponent<Billard>() : nullptr;
    if (!billard) {
        Log::Error("BillardFactorySO {}: the ball template carries no Billard", name);
        // Without this the unusable copy would stay behind in the scene.
        if (copy) Scene::Active().Destroy(copy);
        return nullptr;
    }
    return billard;
}

Template BillardFactorySO::StandardTemplate() {
    // The body runs at each instantiation, so mass and radius are read from GamePhysics then and
    // not when the template is handed out.
    return [](Transform* parent) {
        GameObject* ball = Scene::Active().CreateObject("Billard", parent);
        ball->SetLayer(BillardPhysics::BallLayer);
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetMass(GamePhysics::m());
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(GamePhysics::R());
        ball->AddComponent<BillardPhysics>();
        // Added before DressBall, which puts a skin on the model when it finds none.
        ball->AddComponent<BillardSkin>();
        BillardLook::DressBall(*ball, GamePhysics::R());
        // Last, so that its Awake finds the physics component and the skin.
        ball->AddComponent<Billard>();
        return ball;
    };
}

}  // namespace ZELQ
