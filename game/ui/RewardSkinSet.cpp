/*
 * Draws reward pictures from simple shapes and lists them as templates by id. Standard builds the
 * list once, and each template calls makeSkin, which picks the drawing by id range and then adds
 * the parts common to every picture: the amount label, the button and the RewardSkin that ties
 * them together. Sizes are mostly fractions of the width asked for, so one drawing serves several
 * sizes. Box colours come from two parallel tables indexed by the box kind.
 */
#include "game/ui/RewardSkinSet.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/ui/PropLook.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"

namespace {

// Keeps the sprite's proportions by default; callers whose shape must fill its rectangle, such as
// the box parts, switch preserveAspect off on the returned image.
Image* picture(Scene& scene, Transform& parent, const char* name, glm::vec2 at, glm::vec2 size, Color color,
               std::shared_ptr<Sprite> sprite) {
    Image* img = UIKit::Picture(scene, name, parent, at, size, color, std::move(sprite));
    img->preserveAspect = true;
    return img;
}

// A gift box seen from the front: a body with a ribbon, a lid with a bow.
void drawBox(Scene& scene, Transform& p, int32_t kind, float S) {
    // With S at 150 the body is 117 by 87 units and the lid 135 by 33, so the lid overhangs the
    // body by 9 on either side.
    const Color body = RewardSkinSet::BoxBodyColor(kind);
    const Color top = RewardSkinSet::BoxTopColor(kind);
    const Color ribbon = Colors::Hex(0xFDE68A);
    Image* b =
        picture(scene, p, "Body", {0.0f, -18.0f}, {S * 0.78f, S * 0.58f}, body, Shapes::RoundedRect(12));
    b->preserveAspect = false;
    // The ribbon is a child of the body and has the same height, so it moves with the body and
    // runs over it from edge to edge.
    picture(scene, b->gameObject().transform(), "Ribbon", {0.0f, 0.0f}, {S * 0.14f, S * 0.58f}, ribbon,
            nullptr)
        ->preserveAspect = false;
    Image* lid =
        picture(scene, p, "Top", {0.0f, S * 0.2f}, {S * 0.9f, S * 0.22f}, top, Shapes::RoundedRect(10));
    lid->preserveAspect = false;
    picture(scene, lid->gameObject().transform(), "Ribbon", {0.0f, 0.0f}, {S * 0.14f, S * 0.22f}, ribbon,
            nullptr)
        ->preserveAspect = false;
    picture(scene, p, "BowL", {-S * 0.1f, S * 0.36f}, {S * 0.2f, S * 0.16f}, ribbon, Shapes::Circle(64));
    picture(scene, p, "BowR", {S * 0.1f, S * 0.36f}, {S * 0.2f, S * 0.16f}, ribbon, Shapes::Circle(64));
}

GameObject* makeSkin(int32_t id, Transform* parent, float S) {
    // Font sizes are given for the standard width and scaled by k: at 150 units k is 1 and the
    // amount is written at 46, at 75 units k is 0.5 and it is written at 23.
    const float k = S / RewardSkinSet::size;
    Scene& scene = parent ? parent->gameObject().scene() : Scene::Active();
    GameObject* go = scene.CreateObject("RewardSkin_" + std::to_string(id), parent);
    RectTransform* root = EnsureRect(*go);
    root->sizeDelta = {S, S};
    // A clear image over the whole square is the button's target graphic, so the tap area does not
    // depend on which shapes are drawn.
    auto* hit = go->AddComponent<Image>();
    hit->color = Colors::clear;
    auto* skin = go->AddComponent<RewardSkin>();
    skin->Id = id;
    Transform& p = go->transform();
    // A soft light behind every picture, so it reads on any backdrop.
    picture(scene, p, "Light", {0.0f, 8.0f}, {S * 1.1f, S * 1.1f}, Colors::Hex(0xFFF7C2, 0.35f),
            ParticleBurst::SoftDot());
    // The order of the tests matters: 0 and below is the coin, 1 the heart, 2 to 99 the double
    // star, 100 to 199 a prop, 1000 and above a cue, and what is left, 200 to 999, a box.
    if (id <= 0) {
        picture(scene, p, "Coin", {0.0f, 14.0f}, {S * 0.7f, S * 0.7f}, Colors::white,
                UIItemManager::CoinSprite());
    } else if (id == 1) {
        picture(scene, p, "Heart", {0.0f, 14.0f}, {S * 0.72f, S * 0.72f}, UIKit::red,
                Shapes::Icon(U'\u2665'));
        picture(scene, p, "Infinity", {0.0f, 18.0f}, {S * 0.34f, S * 0.34f}, Colors::white,
                Shapes::Icon(U'\u221E'));
    } else if (id < 100) {
        picture(scene, p, "Badge", {0.0f, 14.0f}, {S * 0.74f, S * 0.74f}, UIKit::red, Shapes::Circle(128));
        picture(scene, p, "Star", {0.0f, 14.0f}, {S * 0.52f, S * 0.52f}, UIKit::gold,
                Shapes::Icon(U'\u2605'));
        UIKit::Label(scene, "X2", p, {S * 0.26f, S * 0.34f}, {S * 0.5f, S * 0.3f}, "x2", 36.0f * k);
    } else if (id < 200) {
        picture(scene, p, "Face", {0.0f, 14.0f}, {S * 0.7f, S * 0.7f}, PropLook::Tint(id),
                Shapes::RoundedRect(24))
            ->preserveAspect = false;
        picture(scene, p, "Glyph", {0.0f, 14.0f}, {S * 0.48f, S * 0.48f}, Colors::white,
                Shapes::Icon(PropLook::Glyph(id)));
    } else if (id >= 1000) {
        std::shared_ptr<Sprite> cue;
        // Id 1000 borrows the picture of cue 1001 until SetNumber swaps in the cue actually given.
        // The result of the lookup is not checked, so the image is made even when no sprite was
        // found.
        CueSkinDataSet::Instance().TryGetSprite(id == 1000 ? 1001 : id, cue);
        Image* stick = picture(scene, p, "Cue", {0.0f, 0.0f}, {S * 0.2f, S * 0.95f}, Colors::white, cue);
        stick->transform().SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
        skin->cueImage = stick;
        Image* tag = picture(scene, p, "New", {S * 0.28f, S * 0.34f}, {S * 0.42f, S * 0.2f}, UIKit::red,
                             Shapes::RoundedRect(16));
        tag->preserveAspect = false;
        UIKit::Label(scene, "Text", tag->gameObject().transform(), {0.0f, 0.0f}, {S * 0.42f, S * 0.2f}, "NEW",
                     22.0f * k);
    } else {
        // The last two digits are the kind: 605 gives kind 5, and 217 gives 17, which the colour
        // tables wrap to entry 5.
        drawBox(scene, p, id % 100, S);
    }
    skin->NumberText =
        UIKit::Label(scene, "Number", p, {0.0f, -S * 0.4f}, {S * 1.6f, S * 0.36f}, "", 46.0f * k);
    skin->NumberText->shadowColor = Colors::Hex(0x000000, 0.6f);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = hit;
    UIKit::FingerSized(*hit);
    // The listener holds a weak reference, so a tap that arrives after the skin is gone does
    // nothing.
    WeakRef<RewardSkin> self(skin);
    button->onClick.AddListener([self] {
        if (RewardSkin* s = self.Get()) s->OnBtnClick();
    });
    return go;
}

}  // namespace

GameObject* RewardSkinSet::MakeSkin(int32_t id, Transform* parent, float across) {
    return makeSkin(id, parent, across);
}

Color RewardSkinSet::BoxBodyColor(int32_t kind) {
    static constexpr std::array<uint32_t, 6> bodies = {0xDC2626, 0x2563EB, 0x7C3AED,
                                                       0x16A34A, 0xEA580C, 0xDB2777};
    // The cast to an unsigned type comes before the remainder, so the index stays inside the table
    // for a negative kind too.
    return Colors::Hex(bodies[static_cast<size_t>(kind) % bodies.size()]);
}

Color RewardSkinSet::BoxTopColor(int32_t kind) {
    // Entry i is the lid for body i; both tables must keep the same length and order, or lids and
    // bodies stop matching.
    static constexpr std::array<uint32_t, 6> tops = {0xF87171, 0x60A5FA, 0xA78BFA,
                                                     0x4ADE80, 0xFB923C, 0xF472B6};
    return Colors::Hex(tops[static_cast<size_t>(kind) % tops.size()]);
}

const RewardSkinSet& RewardSkinSet::Standard() {
    static const RewardSkinSet set = [] {
        RewardSkinSet s;
        // With the two loops below this makes 34 entries: 8 single ids, 20 star boxes and 6 shop
        // boxes.
        std::vector<int32_t> ids = {0, 1, 2, 100, 101, 102, 1000, 400};
        // The star boxes of the reward table (202-217 today, room for a few more) and the shop's.
        for (int32_t id = 200; id < 220; ++id) ids.push_back(id);
        for (int32_t id = 600; id < 606; ++id) ids.push_back(id);
        for (int32_t id : ids)
            s.skinTemplates.push_back({id, [id](Transform* parent) { return makeSkin(id, parent, size); }});
        return s;
    }();
    return set;
}
