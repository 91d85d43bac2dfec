/*
 * Creates the scene objects for aiming and shooting, adds their components and links them by plain
 * pointers. Build makes the part that lives on the table: the cue, its guide lines and its marks.
 * BuildControls makes the part on the screen, using one helper for each control. Neither part is
 * handed pointers to the other; they meet in event channels fetched by the same name and type, so
 * a change to a channel must be made on both sides. The wheel and power fill pictures are drawn
 * pixel by pixel and kept in static sprites.
 */
#include "game/cue/CueTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/cue/CueController.h"
#include "game/cue/DragHitPoint.h"
#include "game/cue/DragRotate.h"
#include "game/cue/PowerSlider.h"
#include "game/cue/ShowLine.h"
#include "game/cue/SkinBuffer.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/FloatEventChannelSO.h"
#include "game/events/IntEventChannelSO.h"
#include "game/events/Vector3EventChannelSO.h"
#include "game/physics/GamePhysics.h"

namespace {

// Ridges across the wheel; the texture repeats so the wheel can scroll for ever.
std::shared_ptr<Sprite> wheelSprite() {
    // Drawn on the first call and shared by later callers, so whoever moves the sprite's rect has
    // to copy the sprite first, as DragRotate::Awake does.
    static std::shared_ptr<Sprite> sprite = [] {
        constexpr int w = 256, h = 32;
        auto t = Texture::Create(w, h);
        t->name = "RotateWheel";
        t->wrap = Texture::Wrap::Repeat;
        for (int x = 0; x < w; ++x) {
            // One ridge is 16 texels and the width holds 16 whole ridges, so the right edge meets
            // the left without a seam. The cosine takes the brightness from 1.0 at x = 0 down to
            // 0.1 at x = 8 and back.
            const float phase = std::fmod(float(x), 16.0f) / 16.0f;
            const float ridge = 0.55f + 0.45f * std::cos(phase * 6.2831853f);
            for (int y = 0; y < h; ++y) {
                // v runs from about -0.97 on the first row to 0.97 on the last. Taking off half
                // its square leaves the middle rows at nearly full brightness and the outer ones
                // at about 0.53, so the strip looks rounded.
                const float v = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
                const float shade = ridge * (1.0f - 0.5f * v * v);
                t->SetPixel(x, y, Color(shade, shade, shade * 1.05f, 1.0f));
            }
        }
        t->Apply();
        return Sprite::FromTexture(t);
    }();
    return sprite;
}

// A soft vertical gradient for the power fill, repeating so it can scroll.
std::shared_ptr<Sprite> fillSprite() {
    static std::shared_ptr<Sprite> sprite = [] {
        constexpr int w = 8, h = 128;
        auto t = Texture::Create(w, h);
        t->name = "PowerFill";
        t->wrap = Texture::Wrap::Repeat;
        for (int y = 0; y < h; ++y) {
            // One whole sine wave spans the height, so the repeat shows no seam. k is 0.5 at y =
            // 0, 1 at y = 32 and 0 at y = 96, which moves green between 0.85 and 0.55 and blue
            // between 0.35 and 0.15.
            const float k = 0.5f + 0.5f * std::sin(float(y) / float(h) * 6.2831853f);
            const Color c(1.0f, 0.55f + 0.3f * k, 0.15f + 0.2f * k, 1.0f);
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
        }
        t->Apply();
        return Sprite::FromTexture(t);
    }();
    return sprite;
}

RectTransform* element(Scene& scene, const char* name, Transform& parent) {
    GameObject* go = scene.CreateObject(name, &parent);
    return EnsureRect(*go);
}

// The sprite may be null: the hit-point panel and its control use that for a plain area that takes
// the pointer. Sliced is meant for rounded rectangles, whose corners then keep their shape when
// the rect is stretched.
Image* image(RectTransform& rect, std::shared_ptr<Sprite> sprite, Color color, bool sliced = false) {
    auto* img = rect.gameObject().AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

}  // namespace

CueController* CueTemplate::Build(Scene& scene) {
    if (!SkinBuffer::Instance()) scene.CreateObject("SkinBuffer")->AddComponent<SkinBuffer>();
    const float R = ZELQ::GamePhysics::R();
    GameObject* root = scene.CreateObject("CueController");
    Transform& t = root->transform();
    GameObject* holder = scene.CreateObject("CueSkinParent", &t);
    ShowLine* start = ShowLine::Create(scene, "StartLine", &t, 0.35f * R);
    ShowLine* end = ShowLine::Create(scene, "EndLine", &t, 0.3f * R);
    ShowLine* hit = ShowLine::Create(scene, "HitLine", &t, 0.3f * R);
    GameObject* circle = scene.CreateObject("CircleLine", &t);
    // The ghost ball: a ring one ball across and a small mark at its centre, flat on the cloth.
    struct Part {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        float size;
    } parts[2] = {{"Ring", Shapes::Ring(128, 10), 2.0f * R}, {"Mark", Shapes::Circle(32), 0.4f * R}};
    for (const Part& p : parts) {
        GameObject* go = scene.CreateObject(p.name, &circle->transform());
        go->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = p.sprite;
        sr->sortingOrder = 6;
        // Dividing by the sprite's own width makes the result independent of the texture's
        // resolution: a sprite 4 units wide that should measure 2 gets a scale of 0.5. The floor
        // prevents a division by zero for a sprite without width.
        const float native = std::max(sr->size().x, 1e-6f);
        go->transform().SetLocalScale(glm::vec3(p.size / native));
    }
    // The struck ball's mark at the end of its path (the colour marks).
    GameObject* hitMark = scene.CreateObject("HitMark", &t);
    hitMark->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    // There is no sprite to measure yet, so this factor is not corrected for native size as the
    // ring's is; the mark ends up 3 R times as wide as the sprite it is given later.
    hitMark->transform().SetLocalScale(glm::vec3(3.0f * R));
    auto* hitMarkPicture = hitMark->AddComponent<SpriteRenderer>();
    hitMarkPicture->sortingOrder = 6;
    hitMark->SetActive(false);
    auto* cue = root->AddComponent<CueController>();
    cue->hitMark = hitMarkPicture;
    cue->cueSkinParent = &holder->transform();
    cue->startLine = start;
    cue->endLine = end;
    cue->hitLine = hit;
    cue->circleLine = &circle->transform();
    // The order is hit point, wheel, power, notches. Wheel and power are both float channels, so
    // swapping them would still compile and would feed the power value to the rotation.
    cue->BindChannels(&EventChannelAssets::Get<Vector3EventChannelSO>(CuePointChange),
                      &EventChannelAssets::Get<FloatEventChannelSO>(CueRotate),
                      &EventChannelAssets::Get<FloatEventChannelSO>(PowerValueChange),
                      &EventChannelAssets::Get<IntEventChannelSO>(CueRotateNotch));
    cue->hideLines();
    return cue;
}

namespace {

// Power slider: a bar along the left edge, pulled up from the bottom.
PowerSlider* buildPowerSlider(Scene& scene, RectTransform* root, FloatEventChannelSO& powerSO) {
    RectTransform* bar = element(scene, "PowerSlider", root->transform());
    // The arguments are both anchors, the pivot, the position and the size. Anchored to the middle
    // of the left edge, the bar starts 14 units in and reaches from 490 below the middle to 410
    // above it.
    bar->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, -40.0f}, {112.0f, 900.0f});
    // The bar stays inactive until its parts are made and linked, because PowerSlider::Awake
    // copies the fill's sprite and OnEnable resets the icon, number and fill through those links.
    bar->gameObject().SetActive(false);
    RectTransform* back = element(scene, "Back", bar->transform());
    back->Stretch();
    image(*back, Shapes::RoundedRect(24), Color(0.05f, 0.06f, 0.08f, 0.55f), true);
    RectTransform* fill = element(scene, "Fill", bar->transform());
    fill->Stretch();
    fill->SetOffsetMin({10.0f, 10.0f});
    fill->SetOffsetMax({-10.0f, -10.0f});
    Image* fillImage = image(*fill, fillSprite(), Colors::white);
    // Filled from the bottom, the image shows only the share given by fillAmount, which
    // PowerSlider sets to the slider's value: 0.25 uncovers the lowest quarter.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Vertical;
    fillImage->fillOrigin = 0;
    fillImage->fillAmount = 0.0f;
    // A press on the fill has to land on the back behind it, so the fill itself ignores the
    // pointer.
    fillImage->raycastTarget = false;
    RectTransform* area = element(scene, "HandleArea", bar->transform());
    area->Stretch();
    RectTransform* handle = element(scene, "Handle", area->transform());
    handle->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {132.0f, 56.0f});
    image(*handle, Shapes::RoundedRect(20), Color(0.95f, 0.95f, 0.97f, 1.0f), true);
    RectTransform* label = element(scene, "Rate", bar->transform());
    label->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {160.0f, 60.0f});
    auto* text = label->gameObject().AddComponent<Text>();
    text->fontSize = 44.0f;
    text->bold = true;
    text->raycastTarget = false;
    RectTransform* icon = element(scene, "Icon", bar->transform());
    icon->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {96.0f, 96.0f});
    // The picture is left empty here; PowerSlider::InitStatus puts in the current skin's sprite
    // each time the slider is enabled.
    Image* iconImage = image(*icon, nullptr, Colors::white);
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    auto* slider = bar->gameObject().AddComponent<PowerSlider>();
    slider->direction = Slider::Direction::BottomToTop;
    slider->handleRect = handle;
    slider->targetGraphic = handle->gameObject().GetComponent<Image>();
    slider->fillVelImage = fillImage;
    slider->rateText = text;
    slider->iconImage = iconImage;
    slider->powerValueChangeSO = &powerSO;
    bar->gameObject().SetActive(true);
    return slider;
}

// Fine-rotation wheel: a ridged strip across the bottom.
DragRotate* buildDragRotate(Scene& scene, RectTransform* root, FloatEventChannelSO& rotateSO) {
    RectTransform* wheel = element(scene, "DragRotate", root->transform());
    wheel->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {-60.0f, 120.0f}, {620.0f, 110.0f});
    // Inactive while it is being linked, as with the power bar: DragRotate::Awake needs the image
    // to copy its sprite and note the rect that scrolling starts from.
    wheel->gameObject().SetActive(false);
    Image* img = image(*wheel, wheelSprite(), Color(0.85f, 0.86f, 0.9f, 1.0f));
    auto* rotate = wheel->gameObject().AddComponent<DragRotate>();
    rotate->image = img;
    rotate->cueRotateSO = &rotateSO;
    rotate->cueNotchSO = &EventChannelAssets::Get<IntEventChannelSO>(CueTemplate::CueRotateNotch);
    wheel->gameObject().SetActive(true);
    return rotate;
}

// Hit point: a small cue ball face that opens the panel with the large control.
void buildHitPoint(Scene& scene, RectTransform* root, Vector3EventChannelSO& pointSO, ShotControls& out) {
    RectTransform* panel = element(scene, "HitPointPanel", root->transform());
    panel->Stretch();
    image(*panel, nullptr, Color(0.0f, 0.0f, 0.0f, 0.45f));
    // A tap on the dimmed table closes the panel instead of turning the cue under it.
    auto* closer = panel->gameObject().AddComponent<Button>();
    GameObject* panelSelf = &panel->gameObject();
    // The listener belongs to a button on the same object it captures, so the plain pointer does
    // not outlast the panel.
    closer->onClick.AddListener([panelSelf] { panelSelf->SetActive(false); });
    RectTransform* frame = element(scene, "Frame", panel->transform());
    frame->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 900.0f});
    RectTransform* control = element(scene, "DragHitPoint", frame->transform());
    control->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 900.0f});
    // The whole square takes the pointer: a tap beyond the face closes the panel.
    image(*control, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    GameObject* marker = scene.CreateObject("Marker", &control->transform());
    RectTransform* markerRect = EnsureRect(*marker);
    markerRect->sizeDelta = {70.0f, 70.0f};
    image(*markerRect, Shapes::Circle(64), Colors::Hex(0xDC2626))->raycastTarget = false;
    // The face lies under the control (the marker must stay the control's first child).
    RectTransform* face = element(scene, "Face", frame->transform());
    // The face must match the defaults in DragHitPoint: its centre at (0, 20) is the marker's bias
    // and half of 620 is the range of 310. Change one without the other and the marker's limit no
    // longer follows the visible rim.
    face->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {620.0f, 620.0f});
    image(*face, Shapes::Circle(256), Colors::white)->raycastTarget = false;
    face->transform().SetAsFirstSibling();
    // Created after the panel, so it comes later among the root's children and lies over the
    // dimmed area.
    RectTransform* open = element(scene, "HitPointButton", root->transform());
    open->Set({1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 50.0f}, {150.0f, 150.0f});
    image(*open, Shapes::Circle(128), Colors::white);
    RectTransform* dot = element(scene, "Dot", open->transform());
    dot->sizeDelta = {34.0f, 34.0f};
    image(*dot, Shapes::Circle(32), Colors::Hex(0xDC2626))->raycastTarget = false;

    auto* hitPoint = control->gameObject().AddComponent<DragHitPoint>();
    hitPoint->cuePointChangeSO = &pointSO;
    hitPoint->pointMirror = dot;
    // At the rim the dot's centre is 48 units out and its own radius is 17, 65 in all, so it stays
    // inside the button's radius of 75.
    hitPoint->mirrorRange = 48.0f;
    hitPoint->Init();
    // The channel and the mirror are set by now, so this first reset centres both markers and
    // sends (0, 0) to whoever is listening.
    hitPoint->ResetPoint();
    panel->gameObject().SetActive(false);
    out.dragHitPoint = hitPoint;
    out.hitPointPanel = &panel->gameObject();

    auto* button = open->gameObject().AddComponent<Button>();
    GameObject* panelObject = &panel->gameObject();
    // The captured panel has to live as long as this button; both hang under the same root.
    button->onClick.AddListener([panelObject] { panelObject->SetActive(true); });
    out.hitPointButton = button;
}

}  // namespace

ShotControls CueTemplate::BuildControls(Scene& scene, Transform& canvasRoot) {
    // The result holds plain pointers into the scene and keeps none of the objects alive.
    ShotControls out;
    RectTransform* root = element(scene, "ShotControls", canvasRoot);
    root->Stretch();
    out.root = &root->gameObject();
    auto& powerSO = EventChannelAssets::Get<FloatEventChannelSO>(PowerValueChange);
    auto& rotateSO = EventChannelAssets::Get<FloatEventChannelSO>(CueRotate);
    auto& pointSO = EventChannelAssets::Get<Vector3EventChannelSO>(CuePointChange);
    out.powerSlider = buildPowerSlider(scene, root, powerSO);
    out.dragRotate = buildDragRotate(scene, root, rotateSO);
    buildHitPoint(scene, root, pointSO, out);
    return out;
}
