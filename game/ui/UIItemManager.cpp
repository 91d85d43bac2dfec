/*
 * Plays the reward effects above the screens: flying coins, star bursts and the heart gain, while
 * shop rewards and level clears are passed on to overlays of their own. Reward pictures, coins and
 * bursts are pooled: a request takes the front of a free list or makes a new object, and a return
 * hides the object and appends it. Build puts the tree together while it is inactive, and Awake
 * then fills in unset templates and stocks the pools. Callbacks that reach back to the manager
 * later hold weak references, and EventManager is told when coins or a heart land.
 */
#include "game/ui/UIItemManager.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/audio/AudioPlayer.h"
#include "game/common/DelayToInvoke.h"
#include "game/events/EventManager.h"
#include "game/ui/CoinSpin.h"
#include "game/ui/LevelClearAnimation.h"
#include "game/ui/RewardSkin.h"
#include "game/ui/RewardSkinSet.h"
#include "game/ui/ShopItemGetAnimation.h"
#include "game/ui/UIKit.h"

namespace {

constexpr float coinSize = 96.0f;

// Turns a signed distance in pixels into coverage with an edge one pixel wide: -0.5 or less gives
// 1, 0 gives 0.5, and 0.5 or more gives 0.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to a five-pointed star of outer radius `r`, inner radius `r` * `inner`.
float starDistance(glm::vec2 p, float r, float inner) {
    // These hold the cosine and sine of 36 degrees. Together with the abs calls, the two
    // reflections fold the star's five points onto one, so a single edge is left to measure.
    const glm::vec2 k1(0.809017f, -0.587785f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    // Moves the origin to the outer tip. `ba` then runs from the tip to the inner corner in units
    // of `r`, which is why `h` is clamped to 0..r. The sign in the return makes the inside
    // negative, as cover expects.
    p.y -= r;
    const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const glm::vec2 d = p - ba * h;
    return glm::length(d) * ((p.y * ba.x - p.x * ba.y) < 0.0f ? -1.0f : 1.0f);
}

// The clamp lets callers pass ratios above 1. The face gradient does so near the lower right rim,
// where (1 + 0.46) / 1.3 is about 1.12.
Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A gold coin seen face on: a darker rim, a lit face with an engraved ring and a raised star.
std::shared_ptr<Sprite> coinSprite() {
    // The coin is painted on the first call and kept, so the coins share one texture.
    static std::shared_ptr<Sprite> sprite;
    if (sprite) return sprite;
    constexpr int size = 128;
    // Gives 62, which leaves two pixels around the coin for its soft edge.
    const float radius = size * 0.5f - 2.0f;
    // Pixels outside the coin stay transparent white, not black, so bilinear filtering does not
    // pull a dark fringe into the edge.
    auto tex = Texture::Create(size, size, {1, 1, 1, 0});
    tex->name = "coin";
    tex->filter = Texture::Filter::Bilinear;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre, measured from the middle of the texture: column 0 gives
            // -63.5 and column 127 gives 63.5.
            const glm::vec2 p(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            const float d = glm::length(p);
            const float alpha = cover(d - radius);
            if (alpha <= 0.0f) continue;
            // Runs from 0 at y = -62 to 1 at y = 62 and drives the shading of both the rim and the
            // star.
            const float up = p.y / radius * 0.5f + 0.5f;
            Color c = mix(Colors::Hex(0xB45309), Colors::Hex(0xE59A0B), up);
            const float face = 0.82f * radius;
            const glm::vec2 light(-0.3f * radius, 0.35f * radius);
            const Color faceColor =
                mix(Colors::Hex(0xFEF3A0), Colors::Hex(0xEAB308), glm::length(p - light) / (1.3f * radius));
            // The layers are painted from back to front: rim, face, ring, the star's dark border,
            // the star. A layer moved later would cover the ones now above it.
            c = mix(c, faceColor, cover(d - face));
            // Distance to a band centred on 0.68 of the radius: about 42.2 pixels out and 2.2 to
            // either side.
            const float ring = std::abs(d - 0.68f * radius) - 0.035f * radius;
            c = mix(c, Colors::Hex(0xCA8A04), cover(ring));
            // Multiplying by (1, 1) changes nothing. The added offset shifts the star about 1.9
            // pixels towards negative y.
            const float star = starDistance(p * glm::vec2(1.0f, 1.0f) + glm::vec2(0.0f, 0.03f * radius),
                                            0.46f * radius, 0.45f);
            // Subtracting 0.05 of the radius grows the star by 3.1 pixels. The lighter star
            // painted next leaves that margin as a dark border.
            c = mix(c, Colors::Hex(0xB45309), cover(star - 0.05f * radius));
            c = mix(c, mix(Colors::Hex(0xFFF7C2), Colors::Hex(0xFACC15), 1.0f - up), cover(star));
            // Set last, because mix blends alpha along with the colours.
            c.a = alpha;
            tex->SetPixel(x, y, c);
        }
    sprite = Sprite::FromTexture(tex);
    return sprite;
}

// With a null parent the new object goes into the active scene.
Scene& sceneOf(Transform* parent) { return parent ? parent->gameObject().scene() : Scene::Active(); }

GameObject* standardCoin(Transform* parent) {
    Scene& scene = sceneOf(parent);
    GameObject* go = scene.CreateObject("Coin", parent);
    EnsureRect(*go)->sizeDelta = {coinSize, coinSize};
    // The spin sits on the root and the picture on its first child, which is where coinImage looks
    // for it.
    go->AddComponent<CoinSpin>();
    RectTransform* picture =
        UIKit::Element(scene, "Image", go->transform(), {0.0f, 0.0f}, {coinSize, coinSize});
    auto* image = picture->gameObject().AddComponent<Image>();
    image->sprite = coinSprite();
    image->raycastTarget = false;
    return go;
}

// Shared by the pooled bursts and the counter's own burst. Its particles live 0.6 seconds at most,
// well within the two seconds for which ShowHitEff lends a burst.
GameObject* hitEffObject(Transform* parent, const char* name) {
    GameObject* go = sceneOf(parent).CreateObject(name, parent);
    EnsureRect(*go)->sizeDelta = {10.0f, 10.0f};
    auto* burst = go->AddComponent<UIParticles>();
    burst->sprite = Shapes::Icon(U'\u2605');
    ParticleSettings& s = burst->settings();
    s.burstCount = 12;
    s.speedMin = 250.0f;
    s.speedMax = 650.0f;
    s.lifeMin = 0.3f;
    s.lifeMax = 0.6f;
    s.sizeStart = 42.0f;
    s.sizeEnd = 6.0f;
    s.startColor = Colors::Hex(0xFDE68A);
    s.endColor = Colors::Hex(0xF59E0B, 0.0f);
    s.drag = 3.0f;
    s.radius = 20.0f;
    return go;
}

// Gives hitEffObject the single-parameter form that a template needs.
GameObject* standardHitEff(Transform* parent) { return hitEffObject(parent, "HitEff"); }

// Returns null for a coin without children or without an image on the first one. FlyCoin then
// leaves out the fading.
Image* coinImage(GameObject& coin) {
    Transform* child = coin.transform().childCount() > 0 ? coin.transform().GetChild(0) : nullptr;
    return child ? child->gameObject().GetComponent<Image>() : nullptr;
}

// The accessors hold a raw pointer, so the tween is linked to the image's object. The tween is
// returned so that callers can add a delay, a target or a completion step.
Tween fadeImage(Image* image, float to, float seconds) {
    return Tween::To<float>([image] { return image->color.a; },
                            [image](const float& a) { image->color.a = a; }, to, seconds)
        .SetLink(image->gameObject());
}

Tween fadeGroup(CanvasGroup* group, float to, float seconds) {
    return Tween::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                            to, seconds)
        .SetLink(group->gameObject());
}

// Moves an element's pivot to a canvas point, eased.
Tween moveToCanvas(RectTransform* rect, glm::vec2 to, float seconds) {
    // The start is read on the first step, not when the tween is created, because a coin is still
    // bobbing while this tween waits in its sequence. The state is shared so that copies of the
    // callback see the same start. At k = 0.5 the element is halfway.
    auto from = std::make_shared<glm::vec2>(0.0f);
    auto started = std::make_shared<bool>(false);
    return Tween::Value(0.0f, 1.0f, seconds,
                        [rect, to, from, started](float k) {
                            if (!*started) {
                                *from = rect->canvasPosition();
                                *started = true;
                            }
                            rect->SetCanvasPosition(*from + (to - *from) * k);
                        })
        .SetLink(rect->gameObject());
}

}  // namespace

std::shared_ptr<Sprite> UIItemManager::CoinSprite() { return coinSprite(); }

void UIItemManager::Awake() {
    // If Publish turns this instance down, no templates are set and no pool is stocked.
    if (!Publish(this)) return;
    // A template assigned before Awake is kept, and the built-in ones fill the gaps.
    if (!coinTemplate) coinTemplate = standardCoin;
    if (!hitEffTemplate) hitEffTemplate = standardHitEff;
    if (!rewardSkinSet) rewardSkinSet = &RewardSkinSet::Standard();
    Scene& scene = gameObject().scene();
    for (const RewardSkinSet::Entry& entry : rewardSkinSet->skinTemplates) {
        // Entered before the loop below, because makeRewardSkin looks the template up in this map.
        rewardSkinTemplateDic[entry.id] = entry.make;
        std::vector<RewardSkin*>& free = rewardSkinPoolDic[entry.id];
        for (int i = 0; i < 2; ++i)
            if (RewardSkin* skin = makeRewardSkin(entry.id)) free.push_back(skin);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* coin =
            scene.Instantiate(coinTemplate, coinParent ? &coinParent->transform() : &transform());
        coin->SetActive(false);
        coinPoolLst.push_back(coin);
    }
    // Objects without a UIParticles component are hidden but not pooled.
    for (int i = 0; i < 2; ++i) {
        GameObject* go =
            scene.Instantiate(hitEffTemplate, hitEffParent ? &hitEffParent->transform() : &transform());
        go->SetActive(false);
        if (auto* burst = go->GetComponent<UIParticles>()) hitEffPool.push_back(burst);
    }
    if (shopItemGetAnimation) shopItemGetAnimation->gameObject().SetActive(false);
    if (heartGet) heartGet->gameObject().SetActive(false);
    if (levelClearAnimation) levelClearAnimation->Init();
}

// Returns null for an unknown id, an empty template, a failed instantiation, or an object that has
// no RewardSkin. A new picture is inactive and sits under the skin holder.
RewardSkin* UIItemManager::makeRewardSkin(int32_t id) {
    auto it = rewardSkinTemplateDic.find(id);
    if (it == rewardSkinTemplateDic.end() || !it->second) return nullptr;
    Transform* holder = rewardSkinTrans ? &rewardSkinTrans->transform() : &transform();
    GameObject* go = gameObject().scene().Instantiate(it->second, holder);
    if (!go) return nullptr;
    go->SetActive(false);
    return go->GetComponent<RewardSkin>();
}

RewardSkin* UIItemManager::RequestRewardSkin(int32_t id) {
    // Ids from 1000 up share one look: 1003 is served as 1000, while 12 stays 12.
    const int32_t look = id >= 1000 ? 1000 : id;
    if (!rewardSkinTemplateDic.count(look)) {
        Log::Error("RewardSkin Has No Id {}", id);
        return nullptr;
    }
    std::vector<RewardSkin*>& free = rewardSkinPoolDic[look];
    while (!free.empty()) {
        WeakRef<RewardSkin> first(free.front());
        free.erase(free.begin());
        if (RewardSkin* skin = first.Get()) return skin;
    }
    // Nothing was left in the pool, so a new picture is made. The caller has to activate and place
    // it.
    return makeRewardSkin(look);
}

void UIItemManager::ReturnRewardSkin(RewardSkin* skin) {
    if (!skin) return;
    // Stops tweens that target the picture, so they do not go on moving it after it has been put
    // away.
    Tween::KillTarget(&skin->transform());
    skin->gameObject().SetActive(false);
    skin->transform().SetParent(rewardSkinTrans ? &rewardSkinTrans->transform() : &transform(), false);
    skin->Recycle();
    // The list is chosen by the picture's own Id, read after Recycle, whereas a request searches
    // under the look.
    std::vector<RewardSkin*>& free = rewardSkinPoolDic[skin->Id];
    // A picture handed back twice is kept once.
    if (std::find(free.begin(), free.end(), skin) == free.end()) free.push_back(skin);
}

void UIItemManager::ShowShopReward(const EventRewardData& rewardData) {
    if (shopItemGetAnimation) shopItemGetAnimation->Show(rewardData);
}

// Hands out an inactive coin that keeps the parent, scale and spin speed it last had, so the
// caller has to reset these as FlyCoin does.
GameObject* UIItemManager::RequestCoin() {
    if (!coinPoolLst.empty()) {
        GameObject* coin = coinPoolLst.front();
        coinPoolLst.erase(coinPoolLst.begin());
        return coin;
    }
    GameObject* coin =
        gameObject().scene().Instantiate(coinTemplate, coinParent ? &coinParent->transform() : &transform());
    coin->SetActive(false);
    return coin;
}

void UIItemManager::ReturnCoin(GameObject* item) {
    if (!item) return;
    // Ends the coin's spin, fade and path together, since FlyCoin targets them at this transform.
    Tween::KillTarget(&item->transform());
    item->SetActive(false);
    item->transform().SetParent(coinParent ? &coinParent->transform() : &transform(), false);
    // Nothing checks for a coin that is already in the list, so hand a coin back once per request.
    coinPoolLst.push_back(item);
}

// The tiers nearly meet at their borders: 99 gives 10 and 100 gives 12, while 999 and 1000 both
// give 32. Amounts below 3, negative ones included, give 0, which FlyCoin credits without a
// flight. The last tier has no ceiling: 35000 gives 130.
int32_t UIItemManager::GetCoinShowCount(int32_t coinNumber) {
    if (coinNumber < 100) return std::clamp(coinNumber / 3, 0, 10);
    if (coinNumber < 1000) return coinNumber / 45 + 10;
    return coinNumber / 350 + 30;
}

float UIItemManager::random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

// Shows `showCnt` coins that together stand for `realNumber`, reporting a part of it as each one
// lands. The callback runs after the last landing, or at once when no coin is shown. If the
// manager is gone by then, the landing steps are skipped and the callback with them.
void UIItemManager::FlyCoin(int32_t showCnt, int32_t realNumber, Transform* showTrans, glm::vec2 startPos,
                            glm::vec2 endPos, std::function<void()> callback) {
    if (showCnt <= 0) {
        // Too few coins to show: the counter still gets them, and the caller goes on.
        if (realNumber != 0)
            if (EventManager* events = EventManager::Instance()) events->OnCoinAdd(realNumber);
        if (callback) callback();
        return;
    }
    // State shared by the coins of one flight. It has to outlive this call, so their landing
    // callbacks keep it alive through the shared pointer.
    struct Flight {
        int32_t count, real, share, arrived = 0, reported = 0;
        std::function<void()> done;
    };
    // The share is rounded down: 100 over 12 coins gives 8, so eleven coins bring 88 and the last
    // brings 12. With fewer units than coins the share is 0 and the last coin brings the whole
    // amount.
    auto flight = std::make_shared<Flight>(
        Flight{showCnt, realNumber, realNumber / showCnt, 0, 0, std::move(callback)});
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUICoinAppear();
    WeakRef<UIItemManager> self(this);
    for (int32_t i = 0; i < showCnt; ++i) {
        GameObject* coin = RequestCoin();
        Transform& t = coin->transform();
        // The pool's holder is inactive in the tree that Build makes, so a coin has to leave it to
        // be seen.
        t.SetParent(showTrans ? showTrans : &transform(), false);
        RectTransform* rect = EnsureRect(*coin);
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        t.SetLocalScale(glm::vec3(1.0f));
        rect->SetCanvasPosition(startPos);
        // Scatters the coins up to 200 units sideways and 50 up or down, so they do not start as
        // one stack.
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  glm::vec2(random(-200.0f, 200.0f), random(-50.0f, 50.0f)));
        Image* image = coinImage(*coin);
        if (image) image->color.a = 0.0f;
        CoinSpin* spin = coin->GetComponent<CoinSpin>();
        // Needed on reuse: the tween below left the coin's speed at 0.5 on its last flight.
        if (spin) spin->speed = rotateSpeed;
        coin->SetActive(true);

        // Coins start 0.05 seconds apart, so coin 4 runs 0.2 seconds behind the first.
        const float step = static_cast<float>(i) * 0.05f;
        // Slows the spin to 0.5. The max keeps the first coin's delay from going negative.
        if (spin)
            Tween::To<float>([spin] { return spin->speed; }, [spin](const float& v) { spin->speed = v; },
                             0.5f, 0.5f)
                .SetDelay(std::max(0.0f, step - 0.05f))
                .SetEase(Ease::InQuart)
                .SetTarget(&t)
                .SetLink(*coin);
        if (image) fadeImage(image, 1.0f, 0.5f).SetDelay(step + 0.1f).SetTarget(&t);
        Sequence path = Sequence::Create();
        if (i > 0) path.AppendInterval(step);
        // Three yoyo legs go down, up and down again, which leaves the coin 100 units lower. With
        // the 0.7 second move after it, coin 0 lands after about 2.2 seconds and coin 4 after
        // about 2.4.
        path.Append(Tween::LocalMoveY(t, -100.0f, 0.5f)
                        .SetRelative()
                        .SetLoops(3, LoopType::Yoyo)
                        .SetEase(Ease::InOutSine));
        path.Append(moveToCanvas(rect, endPos, 0.7f).SetEase(Ease::InSine));
        path.AppendCallback([self, flight, coin, endPos] {
            UIItemManager* me = self.Get();
            if (!me) return;
            me->ReturnCoin(coin);
            const bool last = ++flight->arrived == flight->count;
            // The last coin brings what the even shares left over.
            const int32_t add = last ? flight->real - flight->reported : flight->share;
            // Keeps the running total from which the last coin's remainder is worked out.
            flight->reported += add;
            if (EventManager* events = EventManager::Instance()) events->OnCoinAdd(add);
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUICoinGet();
            // Coins land in quick succession, so a burst that is already playing is left to run on
            // instead of being restarted.
            if (me->coinHitEff && !me->coinHitEff->isPlaying()) {
                if (RectTransform* at = me->coinHitEff->rectTransform()) at->SetCanvasPosition(endPos);
                me->coinHitEff->Play();
            }
            if (!last) return;
            // Runs after the full amount has been reported. The manager is looked up again
            // afterwards, because this call may have destroyed it.
            if (flight->done) flight->done();
            // The counter's burst ends with the last coin.
            if (UIItemManager* m = self.Get(); m && m->coinHitEff) m->coinHitEff->Stop();
        });
        // The target lets ReturnCoin find and stop the path, and the link ties the path to the
        // coin's object.
        path.SetTarget(&t);
        path.SetLink(*coin);
    }
}

UIParticles* UIItemManager::requestHitEff() {
    if (!hitEffPool.empty()) {
        UIParticles* burst = hitEffPool.front();
        hitEffPool.erase(hitEffPool.begin());
        return burst;
    }
    GameObject* go = gameObject().scene().Instantiate(
        hitEffTemplate, hitEffParent ? &hitEffParent->transform() : &transform());
    go->SetActive(false);
    // Null when the template has no UIParticles, in which case ShowHitEff shows nothing.
    return go->GetComponent<UIParticles>();
}

void UIItemManager::ShowHitEff(glm::vec2 position, float scale) {
    UIParticles* burst = requestHitEff();
    if (!burst) return;
    GameObject& go = burst->gameObject();
    go.SetActive(true);
    if (RectTransform* rect = burst->rectTransform()) rect->SetCanvasPosition(position);
    go.transform().SetLocalScale(glm::vec3(scale));
    burst->Play();
    WeakRef<UIItemManager> self(this);
    // The burst and the manager can each disappear during the two seconds, so both are checked
    // before the burst goes back to the pool.
    WeakRef<UIParticles> lent(burst);
    DelayToInvoke::DelayToInvokeBySecond(
        [self, lent] {
            UIItemManager* me = self.Get();
            UIParticles* b = lent.Get();
            if (!me || !b) return;
            b->Stop();
            b->gameObject().SetActive(false);
            me->hitEffPool.push_back(b);
        },
        2.0f);
}

// `addCnt` is used for the label alone, and no life is added here. The listeners hear of the
// change when the heart lands. After the opening delays the heart flies from 0.8 to 1.3 seconds,
// and the overlay is gone at about 1.7.
void UIItemManager::ShowHeartGet(int32_t addCnt, glm::vec2 startPos) {
    Log::Info("ShowHeartGet");
    // The children are taken by position, so the group needs the glow, the heart and the label in
    // that order, as Build creates them.
    if (!heartGet || !heartGroup || heartGroup->transform().childCount() < 3) return;
    Transform& group = heartGroup->transform();
    Transform& glow = *group.GetChild(0);
    Transform& heart = *group.GetChild(1);
    Transform& label = *group.GetChild(2);
    auto* amount = label.gameObject().GetComponent<Text>();
    if (amount) amount->SetText("+" + std::to_string(addCnt));
    auto* backdrop = heartGet->gameObject().GetComponent<Image>();
    auto* heartImage = heart.gameObject().GetComponent<Image>();
    // Stops what an earlier call left running on these targets, before the start values are set
    // again. The main sequence is found through heartGet, which is set as its target at the end.
    for (Transform* t : {&group, &glow, &heart, &label, &heartGet->transform()}) Tween::KillTarget(t);
    Tween::KillTarget(heartGet);

    heartGet->alpha = 0.0f;
    if (backdrop) backdrop->color = Color(0.0f, 0.0f, 0.0f, 0.7f);
    glow.SetLocalScale(glm::vec3(0.0f));
    heart.SetLocalScale(glm::vec3(0.4f));
    if (heartImage) heartImage->color.a = 1.0f;
    heartGroup->SetCanvasPosition(startPos);
    group.SetLocalScale(glm::vec3(1.0f));
    label.gameObject().SetActive(false);
    label.SetLocalPosition({44.0f, -22.0f, 0.0f});
    heartGet->gameObject().SetActive(true);
    heartGet->interactable = true;
    // The group stays hidden while the backdrop fades in, and the first callback shows it after
    // 0.2 seconds.
    group.gameObject().SetActive(false);
    Tween::Scale(heart, 1.0f, 0.3f).SetEase(Ease::OutBack);
    fadeGroup(heartGet, 1.0f, 0.2f).SetTarget(heartGet);

    // Where the heart lands, in its parent's space (the overlay is neither scaled nor turned).
    glm::vec2 aim = heartGroup->anchoredPosition();
    // Adds the distance between the two canvas positions to the group's own: from (100, 50) with a
    // difference of (300, 700) the aim is (400, 750). Without an aim element the heart returns to
    // its start. Worked out before the group drifts down, so the drift does not shift the landing
    // point.
    if (heartAimTrans) aim += heartAimTrans->canvasPosition() - heartGroup->canvasPosition();
    RectTransform* groupRect = heartGroup;
    CanvasGroup* overlay = heartGet;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.2f);
    // `group` and `glow` are references themselves, so these captures refer to the transforms and
    // stay valid after the function returns.
    s.AppendCallback([&group, &glow] {
        group.gameObject().SetActive(true);
        Tween::LocalMoveY(group, -50.0f, 0.4f).SetRelative();
        Tween::Scale(glow, 1.0f, 0.2f);
    });
    // 0.4 seconds for the downward drift and 0.2 of rest before the flight.
    s.AppendInterval(0.4f + 0.2f);
    s.AppendCallback([groupRect, overlay, backdrop, heartImage, aim, amount] {
        Transform& g = groupRect->transform();
        // The two axes use different easings, so the heart flies along a curve.
        Tween::LocalMoveX(g, aim.x, 0.5f).SetEase(Ease::OutCirc);
        Tween::LocalMoveY(g, aim.y, 0.5f).SetEase(Ease::OutQuad);
        Tween::Scale(g, 0.45f, 0.5f).SetEase(Ease::InSine);
        if (!backdrop) return;
        // This fade also times the landing: it lasts 0.5 seconds like the flight, and its
        // OnComplete carries the closing steps.
        Tween::To<float>([backdrop] { return backdrop->color.a; },
                         [backdrop](const float& a) { backdrop->color.a = a; }, 0.0f, 0.5f)
            .SetLink(backdrop->gameObject())
            .OnComplete([g = &g, overlay, heartImage, amount] {
                if (heartImage) fadeImage(heartImage, 0.0f, 0.2f);
                overlay->interactable = false;
                fadeGroup(overlay, 0.0f, 0.2f).SetDelay(0.2f).OnComplete([g, overlay] {
                    g->gameObject().SetActive(false);
                    overlay->gameObject().SetActive(false);
                });
                if (amount) {
                    // The label was hidden until now. It rises from -22 to 44 within the group,
                    // and as the group has shrunk to 0.45 that is about 30 units on the canvas.
                    Transform& l = amount->transform();
                    l.gameObject().SetActive(true);
                    Tween::LocalMoveY(l, 66.0f, 0.4f).SetRelative();
                }
                if (EventManager* events = EventManager::Instance()) events->OnLifeStatusChange();
                if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayHeartGet();
            });
    });
    s.SetTarget(heartGet);
    s.SetLink(heartGet->gameObject());
}

void UIItemManager::ShowLevelClear(int32_t starCnt, std::function<void()> callback) {
    if (!levelClearAnimation) {
        // Without the overlay the win goes straight on.
        if (callback) callback();
        return;
    }
    levelClearAnimation->ShowLevelClear(starCnt, std::move(callback));
}

UIItemManager* UIItemManager::Build(Scene& scene) {
    GameObject* go = scene.CreateObject("UIItemManager");
    // Stays off until the end, so Awake finds the holders and overlays already assigned.
    go->SetActive(false);
    // Its own layer, over the screens and under the loading screen.
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    auto* manager = go->AddComponent<UIItemManager>();
    Transform& root = go->transform();

    RectTransform* skins = UIKit::Element(scene, "RewardSkins", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    // An inactive holder hides whatever is parked under it, so a reward picture or coin shows
    // after it has been moved elsewhere.
    skins->gameObject().SetActive(false);
    manager->rewardSkinTrans = skins;
    RectTransform* coins = UIKit::Element(scene, "Coins", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    coins->gameObject().SetActive(false);
    manager->coinParent = coins;
    RectTransform* bursts = UIKit::Element(scene, "HitEffs", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    // This holder stays active, unlike the other two, because bursts play where they are parked.
    manager->hitEffParent = bursts;
    // One lasting burst for the coin counter, kept out of the pool.
    GameObject* coinHit = hitEffObject(&root, "CoinHitEff");
    manager->coinHitEff = coinHit->GetComponent<UIParticles>();

    manager->levelClearAnimation = LevelClearAnimation::Build(scene, root);
    manager->shopItemGetAnimation = ShopItemGetAnimation::Build(scene, root);

    // The heart gain: a dark backdrop, and the heart with its glow and amount.
    RectTransform* heartRoot = UIKit::ScreenRoot(scene, "HeartGet", root, 0.7f);
    manager->heartGet = heartRoot->gameObject().GetComponent<CanvasGroup>();
    // Depends on ScreenRoot having put an Image on this object, as the result is not checked.
    heartRoot->gameObject().GetComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.7f);
    RectTransform* heart =
        UIKit::Element(scene, "Heart", heartRoot->transform(), {0.0f, 0.0f}, {220.0f, 220.0f});
    Transform& h = heart->transform();
    // The glow, the picture and the label must be created in this order. ShowHeartGet takes them
    // as children 0, 1 and 2, and the order also draws the glow behind the heart.
    RectTransform* glow = UIKit::Element(scene, "Glow", h, {0.0f, 0.0f}, {520.0f, 520.0f});
    auto* glowImage = glow->gameObject().AddComponent<Image>();
    glowImage->sprite = ParticleBurst::SoftDot();
    glowImage->color = Colors::Hex(0xFDA4AF, 0.85f);
    glowImage->raycastTarget = false;
    RectTransform* picture = UIKit::Element(scene, "Image", h, {0.0f, 0.0f}, {220.0f, 220.0f});
    auto* heartImage = picture->gameObject().AddComponent<Image>();
    heartImage->sprite = Shapes::Icon(U'\u2665');
    heartImage->preserveAspect = true;
    heartImage->color = Colors::Hex(0xEF4444);
    heartImage->raycastTarget = false;
    // The position matches the one to which ShowHeartGet resets the label.
    UIKit::Label(scene, "Amount", h, {44.0f, -22.0f}, {200.0f, 110.0f}, "+1", 84.0f);
    manager->heartGroup = heart;

    // Activating the object lets Awake run, which stocks the pools and hides the overlays.
    go->SetActive(true);
    return manager;
}
