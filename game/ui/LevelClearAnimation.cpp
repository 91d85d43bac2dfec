/*
 * Builds and plays the overlay shown on a win, with a longer variant that counts up the stars
 * earned. Build makes the object tree and two animator clips, and Init must run before the first
 * show. ShowLevelClear then runs one timed sequence: wait, switch the overlay on, play a clip,
 * hide it, call back. The clips find their pieces by child path, so the names given in Build and
 * the paths in the tracks must agree.
 */
#include "game/ui/LevelClearAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/audio/AudioPlayer.h"
#include "game/ui/UIKit.h"

namespace {

// Soft light rays fanning out from the centre, white for tinting.
std::shared_ptr<Sprite> raysSprite() {
    // Painted on the first call and shared afterwards, so the per-pixel loop runs once.
    static std::shared_ptr<Sprite> sprite;
    if (sprite) return sprite;
    constexpr int size = 256;
    constexpr int rays = 14;
    auto tex = Texture::Create(size, size, {1, 1, 1, 0});
    tex->name = "light_rays";
    tex->filter = Texture::Filter::Bilinear;
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            const float r = std::sqrt(dx * dx + dy * dy) / half;
            // Pixels outside the circle keep the transparent white fill; being white, they bring
            // no dark fringe when bilinear filtering blends them in.
            if (r >= 1.0f) continue;
            const float angle = std::atan2(dy, dx) * rays * 0.5f;
            // Cosines below 0.48 give 0 and those above 0.88 give 1, which leaves clear gaps
            // between rays with short soft edges.
            const float stripe = std::clamp(std::cos(angle) * 2.5f - 1.2f, 0.0f, 1.0f);
            // Rays fade with the square of the distance to the rim, and r * 6 dims them inside the
            // first sixth, where they would crowd together. The 0.35 glow added below fills that
            // centre. Alpha peaks at r = 1/6 with 0.694 * 1.35, about 0.94, so it needs no clamp.
            const float fall = (1.0f - r) * (1.0f - r) * std::min(1.0f, r * 6.0f);
            tex->SetPixel(x, y, {1, 1, 1, stripe * fall + (1.0f - r) * (1.0f - r) * 0.35f});
        }
    sprite = Sprite::FromTexture(tex);
    return sprite;
}

Tween fadeGroup(CanvasGroup* group, float to, float seconds) {
    return Tween::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                            to, seconds)
        .SetLink(group->gameObject());
}

// Falls back to the root when the path is not found, so callers need no null check, but a mistyped
// path then animates the whole overlay.
Transform& part(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    return t ? *t : root.transform();
}

// The clip shared by both wins: the backdrop and the rays come up, the banner pops in, the
// stars burst, and everything fades away before the end.
AnimationClip clearClip(const char* name, float length) {
    AnimationClip clip{name};
    clip.length = length;
    clip.Add(0.0f, [](GameObject& go) {
        // This track and the closing fade both need a CanvasGroup on the root.
        CanvasGroup* g = go.GetComponent<CanvasGroup>();
        g->alpha = 0.0f;
        return fadeGroup(g, 1.0f, 0.15f);
    });
    clip.Add(0.0f, [](GameObject& go) {
        Transform& rays = part(go, "Rays");
        // Each track sets its own start value, because the last play left the piece at its end
        // value.
        rays.SetLocalScale(glm::vec3(0.0f));
        return Tween::Scale(rays, 1.0f, 0.45f).SetEase(Ease::OutBack);
    });
    clip.Add(0.0f, [length](GameObject& go) {
        // One slow turn of 50 degrees spread over the whole clip, so a longer clip turns more
        // slowly.
        Transform& rays = part(go, "Rays");
        rays.SetLocalEulerAngles(glm::vec3(0.0f));
        return Tween::LocalRotateEuler(rays, {0.0f, 0.0f, -50.0f}, length).SetEase(Ease::Linear);
    });
    clip.Add(0.0f, [](GameObject& go) {
        Transform& banner = part(go, "Banner");
        banner.SetLocalScale(glm::vec3(0.2f));
        return Tween::Scale(banner, 1.0f, 0.4f).SetEase(Ease::OutBack, 2.2f);
    });
    // Fires just as the 0.15 s fade-in completes, so the bursts start at full opacity.
    clip.Event(0.15f, [](GameObject& go) {
        for (const char* burst : {"Burst", "Sparkle"})
            if (auto* p = part(go, burst).gameObject().GetComponent<UIParticles>()) p->Play();
    });
    // Starts after the banner's pop ends at 0.4 s; the two yoyo loops swell the text to 1.08 and
    // bring it back to 1 by 0.85 s.
    clip.Add(0.55f, [](GameObject& go) {
        Transform& text = part(go, "Banner/Face/Text");
        text.SetLocalScale(glm::vec3(1.0f));
        return Tween::Scale(text, 1.08f, 0.15f).SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo);
    });
    // Starts 0.3 s before the end and lasts 0.3 s, so alpha reaches 0 exactly at the clip's
    // length.
    clip.Add(length - 0.3f,
             [](GameObject& go) { return fadeGroup(go.GetComponent<CanvasGroup>(), 0.0f, 0.3f); });
    return clip;
}

}  // namespace

void LevelClearAnimation::Init() {
    // ShowLevelClear skips the clip while this is null, leaving a still overlay.
    anim = GetComponent<Animator>();
    gameObject().SetActive(false);
}

void LevelClearAnimation::ShowLevelClear(int32_t starCnt, std::function<void()> callback) {
    // The sequence and the count-up both carry this object as target, so a new call cancels what
    // an earlier one left running.
    Tween::KillTarget(this);
    gameObject().SetActive(false);
    const bool stars = starCnt > 0;
    // Has to be the length of the clip played below, since the sequence hides the overlay after
    // this wait; Build uses the same two constants.
    const float length = stars ? LevelClearAddStarSeconds : LevelClearSeconds;
    // The steps run later, so each checks through this reference that the overlay still exists.
    WeakRef<LevelClearAnimation> self(this);
    Sequence show = Sequence::Create();
    show.AppendInterval(ShowDelay);
    show.AppendCallback([self, stars, starCnt] {
        LevelClearAnimation* me = self.Get();
        if (!me) return;
        me->gameObject().SetActive(true);
        if (me->starTrans) me->starTrans->gameObject().SetActive(stars);
        if (!stars) {
            if (me->anim) me->anim->Play(LevelClear);
            return;
        }
        // The pill pops in from 0.75 s but the count starts at 1.1 s; without this the previous
        // win's number would show in between.
        if (me->starText) me->starText->SetText("");
        if (me->anim) me->anim->Play(LevelClearAddStar);
        Text* label = me->starText;
        if (!label) return;
        // Kept outside the clip because the total is known only now. It starts together with the
        // clip, so their times line up: it runs from 1.1 to 1.5 s. With 3 stars, halfway through v
        // is 1.5 and the label reads 2.
        Tween::Value(0.0f, static_cast<float>(starCnt), 0.4f,
                     [label](float v) { label->SetText(std::to_string(std::lround(v))); })
            .SetEase(Ease::Linear)
            .SetDelay(1.1f)
            .SetTarget(me)
            .SetLink(label->gameObject())
            .OnStart([] {
                if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayFinishStarFlyEnd();
            });
    });
    show.AppendInterval(length);
    show.AppendCallback([self, callback] {
        LevelClearAnimation* me = self.Get();
        // If the overlay is gone, the callback is not called either.
        if (!me) return;
        me->gameObject().SetActive(false);
        if (callback) callback();
    });
    show.SetTarget(this);
    show.SetLink(gameObject());
}

LevelClearAnimation* LevelClearAnimation::Build(Scene& scene, Transform& parent) {
    RectTransform* root = UIKit::ScreenRoot(scene, "LevelClear", parent, 0.62f);
    GameObject& go = root->gameObject();
    Transform& r = root->transform();

    // Rays, banner and both bursts share the centre y of 140; move them together.
    RectTransform* rays = UIKit::Element(scene, "Rays", r, {0.0f, 140.0f}, {1500.0f, 1500.0f});
    auto* raysImage = rays->gameObject().AddComponent<Image>();
    raysImage->sprite = raysSprite();
    raysImage->color = Colors::Hex(0xFDE68A, 0.5f);
    raysImage->raycastTarget = false;

    RectTransform* banner = UIKit::Element(scene, "Banner", r, {0.0f, 140.0f}, {1000.0f, 260.0f});
    Transform& b = banner->transform();
    // Ribbon ends folded behind the face.
    for (float side : {-1.0f, 1.0f}) {
        // Each tail spans 310 to 520 from the centre and the face ends at 430, so 90 units stick
        // out per side.
        Image* tail = UIKit::Panel(scene, "Tail", b, {side * 415.0f, -55.0f}, {210.0f, 150.0f},
                                   Colors::Hex(0xC2410C), 26);
        tail->raycastTarget = false;
        Image* fold = UIKit::Panel(scene, "Fold", b, {side * 350.0f, -95.0f}, {90.0f, 70.0f},
                                   Colors::Hex(0x7C2D12), 18);
        fold->raycastTarget = false;
    }
    // Reaches down to -127 while the face stops at -110, leaving a 17-unit darker edge below it;
    // its top at 103 stays hidden.
    Image* lip = UIKit::Panel(scene, "Lip", b, {0.0f, -12.0f}, {860.0f, 230.0f}, Colors::Hex(0xB45309), 60);
    lip->raycastTarget = false;
    Image* face = UIKit::Panel(scene, "Face", b, {0.0f, 0.0f}, {860.0f, 220.0f}, UIKit::gold, 60);
    face->raycastTarget = false;
    Image* shine = UIKit::Panel(scene, "Shine", face->gameObject().transform(), {0.0f, 62.0f},
                                {800.0f, 70.0f}, Colors::Hex(0xFFFFFF, 0.28f), 35);
    shine->raycastTarget = false;
    UIKit::Label(scene, "Text", face->gameObject().transform(), {0.0f, 0.0f}, {840.0f, 220.0f},
                 "LEVEL CLEAR!", 104.0f, Colors::Hex(0x5B3A00), true);

    // The stars earned: a pill under the banner whose count runs up.
    Image* pill =
        UIKit::Panel(scene, "Stars", r, {0.0f, -150.0f}, {460.0f, 170.0f}, Colors::Hex(0x1E2A44, 0.92f), 85);
    pill->raycastTarget = false;
    Transform& p = pill->gameObject().transform();
    UIKit::Label(scene, "Icon", p, {-125.0f, 4.0f}, {160.0f, 160.0f}, "\u2605", 130.0f, UIKit::gold);
    UIKit::Label(scene, "Plus", p, {-20.0f, 0.0f}, {90.0f, 160.0f}, "+", 96.0f, Colors::white);
    Text* count = UIKit::Label(scene, "Count", p, {125.0f, 0.0f}, {220.0f, 160.0f}, "", 110.0f, UIKit::gold);
    // Left-aligned so that the number grows away from the plus sign as it gains digits.
    count->alignment = TextAnchor::MiddleLeft;

    // Two bursts from the banner: gold stars that fall, and white sparks.
    RectTransform* burst = UIKit::Element(scene, "Burst", r, {0.0f, 140.0f}, {10.0f, 10.0f});
    auto* stars = burst->gameObject().AddComponent<UIParticles>();
    stars->sprite = Shapes::Icon(U'\u2605');
    ParticleSettings& s = stars->settings();
    s.burstCount = 36;
    s.speedMin = 500.0f;
    s.speedMax = 1500.0f;
    s.lifeMin = 0.9f;
    // Fired at 0.15 s, the longest-lived stars last until 1.75 s on the clip.
    s.lifeMax = 1.6f;
    s.sizeStart = 56.0f;
    s.sizeEnd = 18.0f;
    s.startColor = UIKit::gold;
    s.endColor = Colors::Hex(0xF59E0B, 0.0f);
    s.gravity = {0.0f, -1400.0f, 0.0f};
    s.drag = 1.4f;
    s.radius = 120.0f;
    RectTransform* sparkle = UIKit::Element(scene, "Sparkle", r, {0.0f, 140.0f}, {10.0f, 10.0f});
    auto* sparks = sparkle->gameObject().AddComponent<UIParticles>();
    // No sprite or gravity is set for the sparks, so the component's defaults apply.
    ParticleSettings& w = sparks->settings();
    w.burstCount = 28;
    w.speedMin = 300.0f;
    w.speedMax = 1100.0f;
    w.lifeMin = 0.4f;
    w.lifeMax = 0.9f;
    w.sizeStart = 40.0f;
    w.sizeEnd = 0.0f;
    w.startColor = Colors::white;
    w.endColor = Colors::Hex(0xFDE68A, 0.0f);
    w.drag = 2.5f;
    w.radius = 200.0f;

    auto* animator = go.AddComponent<Animator>();
    animator->AddClip(clearClip(LevelClear, LevelClearSeconds));
    // The added tracks end at 1.75 s, so this length has to stay at 2.05 s or more for them to
    // finish before the closing fade.
    AnimationClip addStar = clearClip(LevelClearAddStar, LevelClearAddStarSeconds);
    // Track makers run when the clip starts, so the pill is hidden until its pop.
    addStar.Add(0.75f, [](GameObject& g) {
        Transform& pillTrans = part(g, "Stars");
        pillTrans.SetLocalScale(glm::vec3(0.0f));
        return Tween::Scale(pillTrans, 1.0f, 0.3f).SetEase(Ease::OutBack);
    });
    // The icon waits at 1.35 from the clip's start and settles to 1 at 1.5 s, the moment the count
    // reaches its total.
    addStar.Add(1.5f, [](GameObject& g) {
        Transform& icon = part(g, "Stars/Icon");
        icon.SetLocalScale(glm::vec3(1.35f));
        return Tween::Scale(icon, 1.0f, 0.25f).SetEase(Ease::OutBack);
    });
    animator->AddClip(addStar);

    auto* overlay = go.AddComponent<LevelClearAnimation>();
    overlay->starText = count;
    overlay->starTrans = &pill->gameObject().transform();
    return overlay;
}
