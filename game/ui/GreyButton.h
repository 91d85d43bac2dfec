// A button that looks grey while it cannot be pressed: its pictures switch the "_Grey" parameter
// of their own materials and its labels take a grey colour. Screens set Interactable instead of
// the button's switch so that the look always follows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class Button;
class Image;
class Text;

class GreyButton : public Component {
public:
    std::vector<Image*> greyImages;
    std::vector<Text*> greyTexts;
    Color greyColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Awake() override;
    void OnEnable() override;

    bool Interactable() const;
    /// Sets the button's switch and the matching look.
    void SetInteractable(bool on);

private:
    Button* button = nullptr;
};
