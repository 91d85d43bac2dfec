/*
 * Draws a break card with the ad wording, adds the Adbreak component to its root and leaves it
 * inactive until something activates the returned object.
 */
#include "game/ui/Adbreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BreakCard.h"

GameObject* Adbreak::Build(Scene& scene, Transform& canvas) {
    const BreakCard card =
        BreakCard::Draw(scene, "Adbreak", canvas, "Ad break", "An advertisement comes next");
    GameObject& root = card.root->gameObject();
    root.AddComponent<Adbreak>();
    root.SetActive(false);
    return &root;
}
