#include "game/ui/Adbreak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIKit.h"

GameObject* Adbreak::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "Adbreak", canvas, 0.8f);
    root->gameObject().AddComponent<Adbreak>();
    Image* card =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 0.0f}, {820.0f, 480.0f}, "Ad break", 64.0f);
    UIKit::Label(scene, "Body", card->transform(), {0.0f, -50.0f}, {720.0f, 160.0f},
                 "An advertisement comes next", 48.0f, Colors::white, false);
    root->gameObject().SetActive(false);
    return &root->gameObject();
}
