// The broker's own break screen: a short "advertisement" card shown for the delay the facade asks
// before an interstitial. Its words come from the packaged "AD/adbreak" (or "AD/default_adbreak");
// without either it uses its own.
#pragma once

#include "engine/core/Component.h"

class Scene;
class Text;

class AdBreakView : public Component {
public:
    /// Builds the hidden screen on its own canvas just under the ads'.
    static AdBreakView* Build(Scene& scene);
    void Show(bool on);
    bool Shown() const;

    Text* titleText = nullptr;
    Text* bodyText = nullptr;

private:
    GameObject* root = nullptr;
};
