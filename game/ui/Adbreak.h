// The screen manager's ad-break screen: a short card that tells the player an advertisement comes
// next. UIManager shows it for its adbreakSeconds before it asks for the interstitial.
#pragma once

#include "engine/core/Component.h"

class Scene;
class Transform;

class Adbreak : public Component {
public:
    /// Builds the hidden screen over `canvas` and answers its object for UIManager::adbreak.
    static GameObject* Build(Scene& scene, Transform& canvas);
};
