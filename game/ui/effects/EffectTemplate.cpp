/*
 * Assembles the table's effects in code from pictures, tweened clips and particle bursts. Build
 * creates the manager object inactive, registers the pools, the target pocket maker, the
 * celebrations and the buff icon, and activates it last. A pooled effect is described by a maker
 * function kept as its factory's template, while the celebrations and the buff stages are built
 * once and wait inactive until they are switched on. Clip tracks are lambdas holding pointers to
 * the very objects they move, so each object tree gets a clip of its own.
 */
#include "game/ui/effects/EffectTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/physics/GamePhysics.h"
#include "game/table/TableLook.h"
#include "game/ui/effects/BuffEffect.h"
#include "game/ui/effects/EffectAlpha.h"
#include "game/ui/effects/EffectManager.h"
#include "game/ui/effects/EffectPictures.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectPlayerFactorySO.h"
#include "game/ui/effects/EffectPlayerPoolSO.h"
#include "game/ui/effects/EffectSpawner.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/PocketEffect.h"

namespace {

// The pools and factories of the named effects, kept with the manager.
class EffectAssets : public Component {
public:
    // Declared before the pools because each pool keeps a plain pointer to its factory: members
    // are destroyed in reverse order, so the pools go first.
    std::vector<std::unique_ptr<EffectPlayerFactorySO>> factories;
    // The manager's pool list holds plain pointers to these, so they must stay alive for as long
    // as the manager uses that list.
    std::vector<std::unique_ptr<EffectPlayerPoolSO>> pools;
};

// Draw orders among the table's transparent pictures: marks on the cloth first, then flashes,
// then badges and banners, which also cover the cue (40 and 41).
constexpr int kOnCloth = 1;
constexpr int kFlash = 20;
// The buff's parts are placed around this value, from 48 for its glow and rays to 53 for the
// flash's sparks, which keeps them over the cue and under the banners.
constexpr int kBadge = 50;
constexpr int kBanner = 60;

// The extra 0.002 lifts flat marks off the cloth, since surfaces at the same height flicker
// against each other.
float clothOffset() { return TableLook::ClothHeight() + 0.002f; }

GameObject* node(const char* name, Transform* parent, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* go = Scene::Active().CreateObject(name, parent);
    go->transform().SetLocalPosition(local);
    return go;
}

// A picture lying flat on the table (its up along +z, the screen's up), `size` world units wide.
SpriteRenderer* flat(const char* name, Transform* parent, std::shared_ptr<Sprite> sprite, float size,
                     int order, glm::vec3 local = glm::vec3(0.0f), Color color = Colors::white) {
    GameObject* go = node(name, parent, local);
    // The quarter turn about x lays an upright picture down. A picture nested under another flat
    // one must not keep this turn, because it would add to its parent's.
    go->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    // Children inherit this scale, so positions and sizes under a flat picture are in units of its
    // width and not of the world.
    go->transform().SetLocalScale(glm::vec3(size));
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    sr->color = color;
    return sr;
}

// Makes a new material on each call, so a change to one picture's material leaves the others
// alone.
std::shared_ptr<Material> additive() {
    auto m = Material::Create("Unlit");
    m->renderQueue = 3000;
    m->SetFloat("_Additive", 1.0f);
    return m;
}

// Each marker part gets its own material: the angle is set per pocket.
std::shared_ptr<Material> sector() {
    auto m = Material::Create("Sector");
    m->renderQueue = 3000;
    m->SetFloat("_Angle", 90.0f);
    return m;
}

// An inactive root carrying the effect's player and animator.
GameObject* effectRoot(const char* name, Transform* parent, const std::string& effName, float duration,
                       bool playOnEnable = false) {
    GameObject* root = Scene::Active().CreateObject(name, parent);
    // Switched off before the player goes on, so that OnEnable cannot try to start a clip that the
    // caller has not added yet. The root is returned still inactive.
    root->SetActive(false);
    auto* player = root->AddComponent<EffectPlayer>();
    player->effName = effName;
    player->duration = duration;
    player->playOnEnable = playOnEnable;
    root->AddComponent<Animator>();
    return root;
}

// The lower bounds are derived from the upper ones: the pocketing burst's 0.9 and 0.7 give speeds
// from 0.315 to 0.9 and lives from 0.35 to 0.7 s. Particles shrink to nothing by the end of their
// life, so none vanishes at full size.
ParticleBurst* sparks(Transform* parent, int count, float speedMax, float life, float size, Color from,
                      Color to, float radius = 0.0f) {
    GameObject* go = node("Sparks", parent);
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->sprite = EffectPictures::Sparkle();
    ParticleSettings& s = burst->settings();
    s.burstCount = count;
    s.speedMin = speedMax * 0.35f;
    s.speedMax = speedMax;
    s.lifeMin = life * 0.5f;
    s.lifeMax = life;
    s.sizeStart = size;
    s.sizeEnd = 0.0f;
    s.startColor = from;
    s.endColor = to;
    s.drag = 3.0f;
    s.radius = radius;
    s.planeNormal = glm::vec3(0.0f, 1.0f, 0.0f);
    return burst;
}

// A flash ring that opens from `from` to `to` world units across and fades, as clip tracks.
void flashTracks(AnimationClip& clip, SpriteRenderer* ring, float from, float to, float seconds,
                 float delay = 0.0f) {
    Transform* t = &ring->transform();
    auto* group = ring->gameObject().AddComponent<EffectAlpha>();
    // Each play sets the starting scale again, because a reused copy still has the size its last
    // play ended at. This also means that the size given to flat() holds only until the clip
    // starts.
    clip.Add(delay, [t, from, to, seconds](GameObject&) {
        t->SetLocalScale(glm::vec3(from));
        return Tween::Scale(*t, to, seconds).SetEase(Ease::OutQuad);
    });
    clip.Add(delay, [group, seconds](GameObject&) {
        return group->Fade(1.0f, 0.0f, seconds).SetEase(Ease::InQuad);
    });
    if (delay > 0.0f) clip.Add(0.0f, [group, delay](GameObject&) { return group->Fade(0.0f, 0.0f, delay); });
}

Animator* animatorOf(GameObject* go) { return go->GetComponent<Animator>(); }

// ---- the named effects -----------------------------------------------------------------------

GameObject* billardPocketed(Transform* parent) {
    GameObject* root = effectRoot("billard_pocketed", parent, EffectManager::BillardPocketed, 0.9f);
    SpriteRenderer* ring = flat("Flash", &root->transform(), EffectPictures::FlashRing(), 0.1f, kFlash);
    ring->material = additive();
    ring->color = Colors::Hex(0xFFE58A);
    AnimationClip clip{EffectPlayer::Clip};
    flashTracks(clip, ring, 0.06f, 0.26f, 0.45f);
    // The flash is over at 0.45 s, but the clip is stretched to the player's 0.9 s, which also
    // outlasts sparks that live at most 0.7 s.
    clip.length = 0.9f;
    animatorOf(root)->AddClip(clip);
    sparks(&root->transform(), 24, 0.9f, 0.7f, 0.06f, Color(1.0f, 0.95f, 0.6f, 1.0f),
           Color(1.0f, 0.55f, 0.15f, 0.0f), 0.015f);
    return root;
}

GameObject* buffFlash(Transform* parent) {
    GameObject* root = effectRoot("buff_flash", parent, EffectTemplate::BuffFlash, 0.9f);
    // Orders 51 to 53 stack the glow, this ring and the sparks above the buff icon, which is drawn
    // at 50.
    SpriteRenderer* ring = flat("Flash", &root->transform(), EffectPictures::FlashRing(), 0.1f, kBadge + 2);
    ring->material = additive();
    ring->color = Colors::Hex(0xFFF1A6);
    SpriteRenderer* glow = flat("Glow", &root->transform(), EffectPictures::Glow(), 0.2f, kBadge + 1);
    glow->material = additive();
    glow->color = Color(1.0f, 0.85f, 0.35f, 0.9f);
    AnimationClip clip{EffectPlayer::Clip};
    flashTracks(clip, ring, 0.08f, 0.34f, 0.5f);
    // With a start larger than its end the same helper closes the glow in, from 0.22 to 0.1, while
    // the ring opens from 0.08 to 0.34.
    flashTracks(clip, glow, 0.22f, 0.1f, 0.4f);
    clip.length = 0.9f;
    animatorOf(root)->AddClip(clip);
    ParticleBurst* burst = sparks(&root->transform(), 20, 0.8f, 0.6f, 0.045f, Color(1.0f, 0.97f, 0.7f, 1.0f),
                                  Color(1.0f, 0.7f, 0.2f, 0.0f), 0.02f);
    burst->sortingOrder = kBadge + 3;
    return root;
}

GameObject* clickBillard(Transform* parent) {
    const float R = ZELQ::GamePhysics::R();
    // The 0.5 s is the end of the clip's last track, which starts at 0.15 s and fades for 0.35 s;
    // change them together.
    GameObject* root = effectRoot("click_billard", parent, EffectManager::ClickBillard, 0.5f);
    SpriteRenderer* ring = flat("Ring", &root->transform(), EffectPictures::TapRing(), 2.8f * R, 6,
                                glm::vec3(0.0f, clothOffset(), 0.0f));
    Transform* t = &ring->transform();
    // With the colour marks on, the ball's mark rides above the ring, where the finger leaves it
    // in sight (ring units: the ring is one across).
    SpriteRenderer* mark = flat("Mark", t, nullptr, 0.9f, 7);
    // The ring already lies flat, so the mark's own quarter turn is taken back; the two together
    // would turn it by 180 degrees.
    mark->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    // One unit along the ring's up is one ring width, so the mark moves out with the growing ring:
    // 2R from its centre at the start and 2.9R at the end.
    mark->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // The mark has no picture yet and stays hidden until it is given one and switched on.
    mark->gameObject().SetActive(false);
    auto* group = ring->gameObject().AddComponent<EffectAlpha>();
    AnimationClip clip{EffectPlayer::Clip};
    // R is captured by value because the track runs long after this function has returned. The
    // ring starts as wide as the ball, 2R, and springs out to 2.9R.
    clip.Add(0.0f, [t, R](GameObject&) {
        t->SetLocalScale(glm::vec3(2.0f * R));
        return Tween::Scale(*t, 2.9f * R, 0.25f).SetEase(Ease::OutBack);
    });
    // A fade from 1 to 1 holds the ring fully visible for 0.15 s. It also undoes the zero alpha
    // that the previous play of a reused copy ended with.
    clip.Add(0.0f, [group](GameObject&) { return group->Fade(1.0f, 1.0f, 0.15f); });
    clip.Add(0.15f, [group](GameObject&) { return group->Fade(1.0f, 0.0f, 0.35f).SetEase(Ease::InQuad); });
    animatorOf(root)->AddClip(clip);
    return root;
}

GameObject* whitePocketedReduce(Transform* parent) {
    GameObject* root = effectRoot("white_pocketed_reduce", parent, EffectManager::WhitePocketedReduce, 1.3f);
    // The body is moved, scaled and faded apart from the root, so the root can stay at the pocket
    // as the reference for the float.
    GameObject* body = node("Body", &root->transform(), glm::vec3(0.0f, 0.3f, 0.0f));
    flat("Badge", &body->transform(), EffectPictures::CueLoss(), 0.22f, kBadge);
    auto* group = body->AddComponent<EffectAlpha>();
    Transform* b = &body->transform();
    Transform* r = &root->transform();
    AnimationClip clip{EffectPlayer::Clip};
    // From the pocket the badge floats in towards the table's middle and up the screen.
    clip.Add(0.0f, [b, r](GameObject&) {
        // Read when the clip starts and not when it is built, since the pocket can differ from
        // play to play. The table's middle is taken to be the world origin. A root at x 1.0, z
        // -0.5 gives the direction (-0.894, 0.447), so the badge starts at the offset (-0.107,
        // 0.3, 0.054) and drifts to z 0.144.
        const glm::vec3 at = r->position();
        glm::vec2 in(-at.x, -at.z);
        // A root at the very middle has no direction inwards; below 1e-4 the code falls back to
        // +z, the screen's up, and so avoids dividing by zero.
        const float len = std::sqrt(in.x * in.x + in.y * in.y);
        in = len > 1e-4f ? in / len : glm::vec2(0.0f, 1.0f);
        const glm::vec3 start(in.x * 0.12f, 0.3f, in.y * 0.12f);
        b->SetLocalPosition(start);
        return Tween::LocalMove(*b, start + glm::vec3(0.0f, 0.0f, 0.09f), 1.2f).SetEase(Ease::OutCubic);
    });
    clip.Add(0.0f, [b](GameObject&) {
        b->SetLocalScale(glm::vec3(0.3f));
        return Tween::Scale(*b, 1.0f, 0.3f).SetEase(Ease::OutBack);
    });
    clip.Add(0.0f, [group](GameObject&) { return group->Fade(1.0f, 1.0f, 0.8f); });
    // The fade ends at 1.25 s, after the 1.2 s drift and just before the player's 1.3 s are up, so
    // the badge is already invisible when its time ends.
    clip.Add(0.8f, [group](GameObject&) { return group->Fade(1.0f, 0.0f, 0.45f); });
    animatorOf(root)->AddClip(clip);
    return root;
}

GameObject* targetBillard(Transform* parent) {
    const float R = ZELQ::GamePhysics::R();
    // The marker's clip loops, so it gives no playing time and starts by itself whenever the
    // object is shown.
    GameObject* root = effectRoot("target_billard", parent, EffectManager::TargetBillard, 0.0f, true);
    // The turn sits on a parent of its own, about the vertical axis. The mark below it keeps the
    // tilt that lays it flat and takes only the scaling.
    GameObject* spin = node("Spin", &root->transform(), glm::vec3(0.0f, clothOffset(), 0.0f));
    const float size = 5.2f * R;
    SpriteRenderer* mark = flat("Mark", &spin->transform(), EffectPictures::TargetMark(), size, kOnCloth + 2);
    Transform* s = &spin->transform();
    Transform* m = &mark->transform();
    AnimationClip clip{EffectPlayer::Clip};
    clip.loop = true;
    clip.Add(0.0f, [s](GameObject&) {
        s->SetLocalEulerAngles(glm::vec3(0.0f));
        return Tween::LocalRotateEuler(*s, glm::vec3(0.0f, 360.0f, 0.0f), 4.8f);
    });
    // Four breaths per turn.
    for (int k = 0; k < 4; ++k) {
        // Even steps grow the mark from 5.2R to 5.72R and odd ones shrink it back. Four steps of
        // 1.2 s fill the 4.8 s turn and end at the starting size, so the loop repeats without a
        // jump.
        const float from = k % 2 == 0 ? size : size * 1.1f, to = k % 2 == 0 ? size * 1.1f : size;
        clip.Add(1.2f * float(k), [m, from, to](GameObject&) {
            m->SetLocalScale(glm::vec3(from));
            return Tween::Scale(*m, to, 1.2f).SetEase(Ease::InOutSine);
        });
    }
    clip.length = 4.8f;
    animatorOf(root)->AddClip(clip);
    return root;
}

// The target pocket marker: child 0 the fan (its child 0 the arc along the lip), child 1 the
// chevrons on the table side pointing in.
GameObject* targetPocket(Transform* parent) {
    GameObject* root = Scene::Active().CreateObject("TargetPocket", parent);
    root->SetActive(false);
    auto* player = root->AddComponent<EffectPlayer>();
    // Built without effectRoot, as this marker is handed to the manager as a template and not
    // through a named pool; its player keeps an empty name and a zero duration.
    player->playOnEnable = true;
    auto* animator = root->AddComponent<Animator>();
    const float across = 0.56f;
    SpriteRenderer* fan = flat("Fan", &root->transform(), EffectPictures::PocketFan(), across, kOnCloth,
                               glm::vec3(0.0f, clothOffset(), 0.0f));
    fan->material = sector();
    // A plain node is enough here: the arc takes its tilt, size and pulse from the fan, and a tilt
    // of its own would turn it out of the plane.
    GameObject* arc = node("Arc", &fan->transform());
    auto* arcSr = arc->AddComponent<SpriteRenderer>();
    arcSr->sprite = EffectPictures::PocketArc();
    arcSr->sortingOrder = kOnCloth + 1;
    arcSr->material = sector();
    SpriteRenderer* arrow = flat("Arrow", &root->transform(), EffectPictures::PocketArrow(), 0.09f,
                                 kOnCloth + 2, glm::vec3(0.0f, clothOffset(), -0.16f));
    Transform* f = &fan->transform();
    Transform* a = &arrow->transform();
    AnimationClip clip{EffectPlayer::Clip};
    clip.loop = true;
    clip.Add(0.0f, [f, across](GameObject&) {
        f->SetLocalScale(glm::vec3(across * 0.94f));
        return Tween::Scale(*f, across, 0.6f).SetEase(Ease::InOutSine);
    });
    // The second half sets no start, because it goes on from the full size the first half reached.
    // Together they breathe between 0.526 and 0.56 in 1.2 s.
    clip.Add(0.6f, [f, across](GameObject&) {
        return Tween::Scale(*f, across * 0.94f, 0.6f).SetEase(Ease::InOutSine);
    });
    clip.Add(0.0f, [a](GameObject&) {
        // Replaces the -0.16 given at creation and puts the chevrons back at the start of each
        // loop. The height has to be repeated because all three axes are written; the tweens after
        // it move z alone.
        a->SetLocalPosition(glm::vec3(0.0f, clothOffset(), -0.18f));
        return Tween::LocalMoveZ(*a, -0.145f, 0.6f).SetEase(Ease::InOutSine);
    });
    clip.Add(0.6f, [a](GameObject&) { return Tween::LocalMoveZ(*a, -0.18f, 0.6f).SetEase(Ease::InOutSine); });
    clip.length = 1.2f;
    animator->AddClip(clip);
    return root;
}

// ---- the celebrations ------------------------------------------------------------------------

struct Celebration {
    const char* name;
    const char* text;
    Color top, bottom;
};

GameObject* celebration(Transform* parent, const Celebration& c, bool badge, SpriteRenderer** digit) {
    GameObject* root = effectRoot(c.name, parent, c.name, PocketEffect::ShowSeconds, true);
    // Scaling, drift and fade act on this body only, so the sparks under the root keep their own
    // size and brightness while the banner pops in and out.
    GameObject* body = node("Body", &root->transform());
    const float width = 0.8f;
    flat("Banner", &body->transform(), EffectPictures::Banner(c.text, c.top, c.bottom, badge), width,
         kBanner);
    if (badge && digit) {
        // Over the badge on the banner's left end (its centre at 84 of 512 pixels).
        *digit = flat("Digit", &body->transform(), EffectPictures::Digit(2), 0.14f, kBanner + 1,
                      glm::vec3((84.0f / 512.0f - 0.5f) * width, 0.01f, 0.0f));
    }
    ParticleBurst* burst = sparks(&root->transform(), 26, 0.7f, 0.8f, 0.065f, Color(1.0f, 0.95f, 0.6f, 1.0f),
                                  Color(1.0f, 0.6f, 0.2f, 0.0f), 0.22f);
    burst->sortingOrder = kBanner + 2;
    // PocketEffect shows a celebration just by activating its root and does not call PlayParticle,
    // so the burst has to start itself, as the clip does.
    burst->playOnEnable = true;
    auto* group = body->AddComponent<EffectAlpha>();
    Transform* b = &body->transform();
    AnimationClip clip{EffectPlayer::Clip};
    clip.Add(0.0f, [b](GameObject&) {
        b->SetLocalScale(glm::vec3(0.35f));
        return Tween::Scale(*b, 1.0f, 0.32f).SetEase(Ease::OutBack, 2.2f);
    });
    clip.Add(0.0f, [b](GameObject&) {
        b->SetLocalPosition(glm::vec3(0.0f));
        return Tween::LocalMoveZ(*b, 0.05f, 1.1f).SetEase(Ease::OutSine);
    });
    clip.Add(0.0f, [group](GameObject&) { return group->Fade(0.0f, 1.0f, 0.12f); });
    // Ends at 0.85 + 0.25 = 1.1 s, exactly ShowSeconds, so the banner has faded out by the time
    // the queue switches it off. A change to ShowSeconds needs these times changed too.
    clip.Add(0.85f, [group](GameObject&) { return group->Fade(1.0f, 0.0f, 0.25f); });
    clip.length = PocketEffect::ShowSeconds;
    animatorOf(root)->AddClip(clip);
    return root;
}

void buildCelebrations(Scene& scene, EffectManager& effects) {
    GameObject* holder = scene.CreateObject("Celebrations", &effects.transform());
    holder->transform().SetLocalPosition(
        glm::vec3(0.0f, EffectTemplate::CelebrationHeight, EffectTemplate::CelebrationZ));
    const Celebration kinds[] = {
        {PocketEffect::Multi, "MULTI!", Colors::Hex(0xFB923C), Colors::Hex(0xEA580C)},
        {PocketEffect::Combo, "COMBO!", Colors::Hex(0xC084FC), Colors::Hex(0x7C3AED)},
        {PocketEffect::Cushion, "CUSHION!", Colors::Hex(0x4ADE80), Colors::Hex(0x15803D)},
        {PocketEffect::InRow, "IN A ROW!", Colors::Hex(0xF87171), Colors::Hex(0xDC2626)},
    };
    PocketEffect& queue = effects.pocketEffect;
    for (const Celebration& c : kinds) {
        // Compared as a std::string, because comparing two char pointers would test addresses and
        // not the text.
        const bool inRow = std::string(c.name) == PocketEffect::InRow;
        // Only the in-row banner has a badge, so only it gets the address through which its digit
        // picture reaches the queue.
        GameObject* go = celebration(&holder->transform(), c, inRow, inRow ? &queue.inRowSprite : nullptr);
        queue.effectPlayerDic[c.name] = go;
    }
    // The queue uses a digit's value as its index, so the list must start empty and be filled in
    // order from 0 to 9.
    queue.numberSpriteLst.clear();
    for (int n = 0; n <= 9; ++n) queue.numberSpriteLst.push_back(EffectPictures::Digit(n));
}

// ---- the buff icon ---------------------------------------------------------------------------

GameObject* stage(const char* name, Transform* parent) {
    GameObject* go = Scene::Active().CreateObject(name, parent);
    go->SetActive(false);
    // A stage is switched on and off in place and not drawn from a pool, so its player needs no
    // effect name or duration; showing the object starts its clip.
    auto* player = go->AddComponent<EffectPlayer>();
    player->playOnEnable = true;
    go->AddComponent<Animator>();
    return go;
}

void buildBuff(Scene& scene, EffectManager& effects) {
    GameObject* go = scene.CreateObject("BuffEffect", &effects.transform());
    // The icon object is left inactive at the end of this function; building it does not show it.
    go->SetActive(false);
    auto* buff = go->AddComponent<BuffEffect>();
    Transform* root = &go->transform();
    const float iconSize = 0.115f;

    // Waiting: a soft glow that breathes and a ring that keeps opening.
    GameObject* idle = stage("Idle", root);
    {
        SpriteRenderer* glow = flat("Glow", &idle->transform(), EffectPictures::Glow(), 0.2f, kBadge - 2);
        glow->color = Color(1.0f, 0.82f, 0.3f, 0.75f);
        glow->material = additive();
        SpriteRenderer* ring =
            flat("Ring", &idle->transform(), EffectPictures::FlashRing(), 0.12f, kBadge - 1);
        ring->color = Colors::Hex(0xFFE58A);
        ring->material = additive();
        Transform* g = &glow->transform();
        AnimationClip clip{EffectPlayer::Clip};
        clip.loop = true;
        clip.Add(0.0f, [g](GameObject&) {
            g->SetLocalScale(glm::vec3(0.17f));
            return Tween::Scale(*g, 0.22f, 0.6f).SetEase(Ease::InOutSine);
        });
        clip.Add(0.6f, [g](GameObject&) { return Tween::Scale(*g, 0.17f, 0.6f).SetEase(Ease::InOutSine); });
        // The ring takes the whole 1.2 s loop to open and has faded to nothing by its end, so its
        // jump back from 0.22 to 0.11 is not seen.
        flashTracks(clip, ring, 0.11f, 0.22f, 1.2f);
        clip.length = 1.2f;
        idle->GetComponent<Animator>()->AddClip(clip);
    }
    // Collected: gold rays turning behind the icon, and a flash at the pocket.
    GameObject* get = stage("Get", root);
    {
        SpriteRenderer* rays = flat("Rays", &get->transform(), EffectPictures::Rays(), 0.3f, kBadge - 2);
        rays->material = additive();
        GameObject* spin = &rays->gameObject();
        Transform* s = &spin->transform();
        AnimationClip clip{EffectPlayer::Clip};
        clip.loop = true;
        clip.Add(0.0f, [s](GameObject&) {
            // Here the picture itself turns, so the 90 degree tilt is written again with each
            // angle; without it the rays would stand upright. The turn about z then runs in the
            // table's plane.
            s->SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
            return Tween::LocalRotateEuler(*s, glm::vec3(90.0f, 0.0f, 360.0f), 5.0f);
        });
        clip.length = 5.0f;
        get->GetComponent<Animator>()->AddClip(clip);
        // The name can be set after the component is added because the stage is still inactive, so
        // the spawner's OnEnable has not run yet.
        get->AddComponent<EffectSpawner>()->effName = EffectTemplate::BuffFlash;
    }
    // Flying: a trail of sparks left behind on a burst of its own.
    GameObject* fly = stage("Fly", root);
    {
        // Hangs under the manager and not under the flying stage, so switching that stage off does
        // not take away the sparks already in the air.
        GameObject* trailHolder = scene.CreateObject("BuffTrail", &effects.transform());
        auto* burst = trailHolder->AddComponent<ParticleBurst>();
        burst->sprite = EffectPictures::Sparkle();
        ParticleSettings& s = burst->settings();
        s.speedMin = 0.02f;
        s.speedMax = 0.12f;
        s.lifeMin = 0.25f;
        s.lifeMax = 0.45f;
        s.sizeStart = 0.045f;
        s.sizeEnd = 0.0f;
        s.startColor = Color(1.0f, 0.92f, 0.55f, 0.9f);
        s.endColor = Color(1.0f, 0.5f, 0.15f, 0.0f);
        s.radius = 0.012f;
        burst->sortingOrder = kBadge - 1;
        auto* trail = fly->AddComponent<EffectTrail>();
        trail->burst = burst;
        // At 60 frames a second this is about 1.17 sparks a frame. EffectTrail carries the
        // fraction over, so most frames emit one and roughly every sixth emits two.
        trail->rate = 70.0f;
    }
    // Landing: the flash at the target.
    GameObject* hit = Scene::Active().CreateObject("Hit", root);
    hit->SetActive(false);
    // This stage has no player or clip; switching it on does nothing but fire the spawner.
    hit->AddComponent<EffectSpawner>()->effName = EffectTemplate::BuffFlash;

    SpriteRenderer* icon = flat("Icon", root, EffectPictures::BuffIcon(99), iconSize, kBadge);
    // The icon has no EffectPlayer to start its loop when shown, so the animator is handed to the
    // BuffEffect below. The loop swells the icon from 0.115 to 0.132 and back in 0.7 s.
    auto* animator = icon->gameObject().AddComponent<Animator>();
    {
        Transform* t = &icon->transform();
        AnimationClip clip{EffectPlayer::Clip};
        clip.loop = true;
        clip.Add(0.0f, [t, iconSize](GameObject&) {
            t->SetLocalScale(glm::vec3(iconSize));
            return Tween::Scale(*t, iconSize * 1.15f, 0.35f).SetEase(Ease::OutSine);
        });
        clip.Add(0.35f, [t, iconSize](GameObject&) {
            return Tween::Scale(*t, iconSize, 0.35f).SetEase(Ease::InSine);
        });
        clip.length = 0.7f;
        animator->AddClip(clip);
    }
    buff->buffAnimtor = animator;
    buff->buffIcon = icon;
    buff->buffSprites = {EffectPictures::BuffIcon(99), EffectPictures::BuffIcon(100),
                         EffectPictures::BuffIcon(101)};
    buff->idleGo = idle;
    buff->getGo = get;
    buff->flyGo = fly;
    buff->hitGo = hit;
    effects.buffEffect = buff;
}

void addPool(EffectAssets& assets, Transform* parent, const char* name, GameObject* (*make)(Transform*)) {
    auto factory = std::make_unique<EffectPlayerFactorySO>();
    factory->name = std::string(name) + "Factory";
    factory->effTemplate = make;
    auto pool = std::make_unique<EffectPlayerPoolSO>();
    pool->name = std::string(name) + "Pool";
    // The plain pointer stays good after the moves below: moving a unique_ptr, or growing the
    // vector that holds it, does not move the factory itself.
    pool->SetFactory(factory.get());
    pool->SetParent(parent);
    assets.factories.push_back(std::move(factory));
    assets.pools.push_back(std::move(pool));
}

}  // namespace

EffectManager* EffectTemplate::Build(Scene& scene) {
    GameObject* go = scene.CreateObject("EffectManager");
    // Kept inactive until the end, so that the manager does not come alive with its pool list,
    // celebrations and buff still missing.
    go->SetActive(false);
    auto* effects = go->AddComponent<EffectManager>();
    auto* assets = go->AddComponent<EffectAssets>();
    Transform* pools = &scene.CreateObject("EffectPools", &go->transform())->transform();
    addPool(*assets, pools, EffectManager::BillardPocketed, billardPocketed);
    addPool(*assets, pools, EffectManager::ClickBillard, clickBillard);
    addPool(*assets, pools, EffectManager::WhitePocketedReduce, whitePocketedReduce);
    addPool(*assets, pools, EffectManager::TargetBillard, targetBillard);
    // The spawners on the buff's collected and landing stages ask for this pool by name, so the
    // name must be the same in all three places.
    addPool(*assets, pools, BuffFlash, buffFlash);
    // The list only borrows the pools; EffectAssets on the same object owns them.
    for (auto& pool : assets->pools) effects->effectPlayerPoolSOLst.push_back(pool.get());
    effects->targetPocketTemplate = targetPocket;
    buildCelebrations(scene, *effects);
    buildBuff(scene, *effects);
    go->SetActive(true);
    return effects;
}

void EffectTemplate::ConnectCueCounter(EffectManager& effects, Transform* cueCounter) {
    // Call after Build, which sets buffEffect; with no buff the call does nothing.
    if (effects.buffEffect) effects.buffEffect->goalIconTrans = cueCounter;
}
