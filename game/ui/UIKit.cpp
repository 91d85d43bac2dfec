/*
 * Assembles canvas elements out of one another: a bare centred rectangle comes first, and the
 * picture, label and button builders attach their components to it. Popups stack further, with a
 * card lying in a block that scales to fit, inside a panel that keeps to the safe area, under the
 * caller's root. Nothing is remembered between calls, so the object hierarchy is the only record
 * of what was built. Child names are part of that record, since a button's label is later found
 * again by its path.
 */
#include "game/ui/UIKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UIFit.h"

RectTransform* UIKit::Element(Scene& scene, const char* name, Transform& parent, glm::vec2 pos,
                              glm::vec2 size) {
    GameObject* go = scene.CreateObject(name, &parent);
    RectTransform* rect = EnsureRect(*go);
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rect;
}

RectTransform* UIKit::ScreenRoot(Scene& scene, const char* name, Transform& parent, float dim) {
    GameObject* go = scene.CreateObject(name, &parent);
    RectTransform* rect = EnsureRect(*go);
    rect->Stretch();
    go->AddComponent<CanvasGroup>();
    // A dim of 0 adds no Image, which leaves the root without a graphic of its own to stop taps
    // meant for what lies behind it.
    if (dim > 0.0f) {
        auto* back = go->AddComponent<Image>();
        back->color = Color(0.02f, 0.03f, 0.06f, dim);
    }
    return rect;
}

RectTransform* UIKit::SafePanel(Scene& scene, Transform& parent) {
    GameObject* go = scene.CreateObject("SafePanel", &parent);
    RectTransform* rect = EnsureRect(*go);
    rect->Stretch();
    go->AddComponent<SafeArea>();
    return rect;
}

RectTransform* UIKit::FitPanel(Scene& scene, Transform& root, float height, float width) {
    RectTransform* safe = SafePanel(scene, root);
    GameObject* go = scene.CreateObject("Fit", &safe->transform());
    RectTransform* rect = EnsureRect(*go);
    // The block is 1080 wide whatever `width` says; `width` goes to UIFit alone and affects only
    // the scaling.
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, height});
    auto* fit = go->AddComponent<UIFit>();
    fit->designHeight = height;
    fit->designWidth = width;
    return rect;
}

Image* UIKit::Panel(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                    Color color, int radius) {
    RectTransform* rect = Element(scene, name, parent, pos, size);
    auto* img = rect->gameObject().AddComponent<Image>();
    img->sprite = Shapes::RoundedRect(radius);
    img->type = Image::Type::Sliced;
    img->color = color;
    return img;
}

Image* UIKit::Picture(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                      Color color, std::shared_ptr<Sprite> sprite) {
    auto* img = Element(scene, name, parent, pos, size)->gameObject().AddComponent<Image>();
    img->sprite = std::move(sprite);
    // Tests the member because the parameter is empty after the move. Without a sprite the border
    // must not be read, and the image keeps its default type.
    if (img->sprite && img->sprite->border != glm::vec4(0.0f)) img->type = Image::Type::Sliced;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

Image* UIKit::PopupCard(Scene& scene, Transform& root, glm::vec2 pos, glm::vec2 size,
                        const std::string& title, float titleSize) {
    constexpr float headerHeight = 180.0f;
    // Centred in the safe area, so a notch never covers the title or the close button; on a short
    // screen, or between wide rounded corners, the card scales down until it fits. The margin
    // leaves room for the close button on the header's corner.
    constexpr float margin = 80.0f;
    // The block is centred while the card may be offset, so the offset counts twice to cover the
    // farther side. A card 1000 high at y 100 reaches 600 above the centre, which needs 1200, and
    // the margin makes it 1280. The absolute value does the same for a card moved down or left.
    RectTransform* fit = FitPanel(scene, root, size.y + 2.0f * std::abs(pos.y) + margin,
                                  size.x + 2.0f * std::abs(pos.x) + margin);
    Image* body = Panel(scene, "Bg", fit->transform(), pos, size, panelColor, 56);
    Transform& b = body->gameObject().transform();
    // Puts the header's top edge on the card's top edge: for a height of 1000 the centre is 500 -
    // 90 = 410, so the band spans 320 to 500.
    const float headerY = size.y * 0.5f - headerHeight * 0.5f;
    // Shares the body's width and corner radius of 56, so the upper corners of the two coincide.
    Panel(scene, "Header", b, {0.0f, headerY}, {size.x, headerHeight}, panelEdge, 56)->raycastTarget = false;
    Label(scene, "Title", b, {0.0f, headerY + 5.0f}, {size.x - 100.0f, 120.0f}, title, titleSize);
    return body;
}

Text* UIKit::Label(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                   const std::string& text, float fontSize, Color color, bool bold) {
    RectTransform* rect = Element(scene, name, parent, pos, size);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    label->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    return label;
}

// Nests lip, face and label, with the Button on the lip as the outermost object. The label's size
// follows the height but has a floor: a height of 120 gives 50.4, while 70 would give 29.4 and is
// raised to 36.
Button* UIKit::TextButton(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                          const std::string& label, Color color, std::function<void()> onClick) {
    // A darker lip under the face gives the button its depth.
    Image* lip = Panel(scene, name, parent, pos, size, color * Color(0.6f, 0.6f, 0.6f, 1.0f), 40);
    // The face is 16 shorter and sits 8 higher, so the tops line up and the lip shows only below.
    // At a height of 120 the lip spans -60 to 60 and the face -44 to 60.
    Image* face = Panel(scene, "Face", lip->gameObject().transform(), {0.0f, 8.0f},
                        size - glm::vec2(0.0f, 16.0f), color, 36);
    // The lip carries the Button, so the face covering it must let taps through.
    face->raycastTarget = false;
    // Low buttons keep their label readable.
    Label(scene, "Label", face->gameObject().transform(), {0.0f, 0.0f}, size, label,
          std::max(size.y * 0.42f, minLabelSize));
    auto* button = lip->gameObject().AddComponent<Button>();
    button->targetGraphic = lip;
    FingerSized(*lip);
    // An empty handler is not added, because calling an empty std::function throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* UIKit::CloseButton(Scene& scene, Transform& parent, glm::vec2 pos, std::function<void()> onClick) {
    RectTransform* rect = Element(scene, "CloseBtn", parent, pos, {110.0f, 110.0f});
    auto* img = rect->gameObject().AddComponent<Image>();
    img->sprite = Shapes::Circle(128);
    img->color = red;
    Label(scene, "X", rect->transform(), {0.0f, 4.0f}, {110.0f, 110.0f}, "X", 60.0f);
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = img;
    // The circle is drawn at 110, below the finger size of 132, so its hit area ends up 22 larger
    // than the picture in each direction.
    FingerSized(*img);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

void UIKit::FingerSized(Graphic& picture) { picture.minHitSize = {fingerSize, fingerSize}; }

// Relies on the "Face" and "Label" names given in TextButton; renaming either there breaks this
// lookup. A button built otherwise, such as one from CloseButton, has no such path and yields
// null.
Text* UIKit::ButtonLabel(Button& button) {
    Transform* face = button.gameObject().transform().Find("Face/Label");
    return face ? face->gameObject().GetComponent<Text>() : nullptr;
}
