/*
 * Copies a template into the active scene and hands out the shadow component found on the copy.
 * StandardTemplate returns a function that builds such an object on each call, not a finished
 * object.
 */
#include "game/balls/BillardShadowFactorySO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/balls/BillardLook.h"
#include "game/balls/BillardShadow.h"

namespace ZELQ {

BillardShadow* BillardShadowFactorySO::Create() {
    if (!billardShadowTemplate) {
        Log::Error("BillardShadowFactorySO {} has no shadow template", name);
        return nullptr;
    }
    GameObject* copy = Scene::Active().Instantiate(billardShadowTemplate);
    BillardShadow* shadow = copy ? copy->GetComponent<BillardShadow>() : nullptr;
    if (!shadow) {
        Log::Error("BillardShadowFactorySO {}: the shadow template carries no BillardShadow", name);
        // Without this the rejected copy would stay in the scene with nobody holding it.
        if (copy) Scene::Active().Destroy(copy);
        return nullptr;
    }
    return shadow;
}

Template BillardShadowFactorySO::StandardTemplate() {
    return [](Transform* parent) {
        GameObject* root = Scene::Active().CreateObject("BillardShadow", parent);
        // Child order matters here: BillardShadow::Show takes child 1 as the image it slides.
        BillardLook::DressShadow(*root);
        root->AddComponent<BillardShadow>();
        return root;
    };
}

}  // namespace ZELQ
