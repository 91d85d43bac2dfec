#include "game/ui/effects/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/balls/BillardLook.h"
#include "game/common/DelayToInvoke.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStep.h"
#include "game/physics/GamePhysics.h"
#include "game/table/TableLook.h"
#include "game/ui/effects/BuffEffect.h"
#include "game/ui/effects/EffectAlpha.h"
#include "game/ui/effects/EffectPictures.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectPlayerPoolSO.h"

void EffectManager::Awake() {
    if (!Publish(this)) return;
    LevelEffects::find = []() -> LevelEffects* { return EffectManager::Instance(); };
    for (EffectPlayerPoolSO* pool : effectPlayerPoolSOLst) {
        if (!pool) continue;
        if (!pool->HasBeenPrewarmed()) pool->Prewarm(2);
        const std::string name = pool->EffName();
        if (!name.empty()) effPoolDic[name] = pool;
    }
    Log::Info("init dic");
    if (targetPocketTemplate) {
        if (GameObject* marker = gameObject().scene().Instantiate(targetPocketTemplate, &transform())) {
            targetPocket = &marker->transform();
            marker->SetActive(false);
        }
    }
    if (!buffEffect) {
        GameObject* icon = gameObject().scene().CreateObject("BuffEffect", &transform());
        buffEffect = icon->AddComponent<BuffEffect>();
    }
    if (!buffEffect->cueBillardTrans) {
        buffEffect->cueBillardTrans = []() -> Transform* {
            ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
            ZELQ::Billard* cue = balls ? balls->GetWhitBillard() : nullptr;
            return cue ? &cue->transform() : nullptr;
        };
    }
    if (!pocketEffect.currentInRow) {
        pocketEffect.currentInRow = [] {
            GameManager* game = GameManager::Instance();
            return game && game->levelStep ? game->levelStep->GetCurrentInRow() : 0;
        };
    }
    pocketEffect.Init();
    buffEffect->Init();
    if (effPoolDic.count(BillardPocketed)) {
        if (EffectPlayer* parked = GetEffectPlayer(BillardPocketed))
            parked->transform().SetPosition(glm::vec3(15.0f, 15.0f, 15.0f));
    }
}

EffectPlayer* EffectManager::GetEffectPlayer(const std::string& name) {
    auto it = effPoolDic.find(name);
    if (it == effPoolDic.end()) {
        Log::Error("Get EffectPlayer but not have name {}", name);
        return nullptr;
    }
    return it->second->Request();
}

EffectPlayer* EffectManager::ShowTargetBillard(const glm::vec3& at) {
    EffectPlayer* marker = GetTargetBillard();
    if (marker) marker->transform().SetPosition(at);
    return marker;
}

void EffectManager::Return(EffectPlayer* player) {
    if (!player || player->IsDestroyed()) return;
    auto it = effPoolDic.find(player->effName);
    if (it != effPoolDic.end())
        it->second->Return(player);
    else
        player->gameObject().scene().Destroy(&player->gameObject());
}

EffectPlayer* EffectManager::playAt(const std::string& name, const glm::vec3& position, bool particle) {
    EffectPlayer* player = GetEffectPlayer(name);
    if (!player) return nullptr;
    player->transform().SetPosition(position);
    const bool played = particle ? player->PlayParticle() : player->PlayAnimation();
    if (!played || player->duration <= 0.0f) {
        Return(player);
        return player;
    }
    WeakRef<EffectPlayer> held(player);
    WeakRef<EffectManager> self(this);
    DelayToInvoke::DelayToInvokeBySecond(
        [held, self] {
            if (EffectManager* manager = self.Get())
                if (EffectPlayer* p = held.Get()) manager->Return(p);
        },
        player->duration);
    return player;
}

EffectPlayer* EffectManager::PlayAnimationAt(const std::string& name, const glm::vec3& position) {
    return playAt(name, position, false);
}

EffectPlayer* EffectManager::PlayParticleAt(const std::string& name, const glm::vec3& position) {
    return playAt(name, position, true);
}

void EffectManager::PlayBillardPocketed(const glm::vec3& position) {
    PlayParticleAt(BillardPocketed, glm::vec3(position.x, 0.12f, position.z));
}

void EffectManager::PlayWhitePocketedReduce(const glm::vec3& position) {
    PlayAnimationAt(WhitePocketedReduce, position);
}

void EffectManager::Update() { pocketEffect.Update(Time::deltaTime()); }

void EffectManager::delayAction(float delay, std::function<void()> callback) {
    if (callback) DelayToInvoke::DelayToInvokeBySecond(std::move(callback), delay);
}

void EffectManager::ShowBuff(int32_t buffId, PocketTrigger* pocket) {
    if (buffEffect) buffEffect->ShowBuff(buffId, pocket);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffShow();
}

bool EffectManager::IsBuffGet(int32_t pocketId) { return buffEffect && buffEffect->IsBuffGet(pocketId); }

void EffectManager::BuffFly(std::function<void(int32_t)> callback) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffFly();
    if (buffEffect)
        buffEffect->BuffFly(std::move(callback));
    else if (callback)
        callback(-1);
}

LevelEffects::BuffState EffectManager::SaveBuff() const {
    if (!buffEffect) return {};
    return {buffEffect->BuffId(), buffEffect->Step(), buffEffect->Pocket()};
}

void EffectManager::RestoreBuff(const BuffState& state) {
    if (buffEffect) buffEffect->Restore(state.id, state.step, state.pocket);
}

void EffectManager::RecycleBuff() {
    if (buffEffect) buffEffect->Init();
}

// ---- tap mark and ball tints ----------------------------------------------------------------

Color EffectManager::DefaultBillardColor(int32_t number) {
    int index = number;
    if (number < 0)
        index = 0;
    else if (number > 15)
        index = 7;
    else if (number >= 9)
        index = number - 8;
    return BillardLook::BallColor(index);
}

Color EffectManager::GetColorByBillardNumber(int32_t number) const {
    int index = number;
    if (number < 0)
        index = 0;
    else if (number > 15)
        index = 7;
    else if (number >= 9)
        index = number - 8;
    if (static_cast<size_t>(index) < selectBillardColorLst.size())
        return selectBillardColorLst[static_cast<size_t>(index)];
    return DefaultBillardColor(number);
}

void EffectManager::PlayClickBillard(const glm::vec3& position, int32_t billardNumber) {
    const Color tint = GetColorByBillardNumber(billardNumber);
    EffectPlayer* player = PlayAnimationAt(ClickBillard, position);
    if (!player) return;
    for (SpriteRenderer* sr : player->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        sr->color = tint;
    // The tint alone does not tell every player which ball it is: the mark does, in white.
    for (SpriteRenderer* sr : player->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        if (sr->gameObject().name() == "Mark") {
            const int mark = BillardLook::MarksOn() ? BillardLook::MarkOf(billardNumber) : 0;
            sr->sprite = BillardLook::MarkSprite(mark);
            sr->color = Colors::white;
            sr->gameObject().SetActive(mark > 0);
        }
}

// ---- the target pocket marker ---------------------------------------------------------------

void EffectManager::ShowTargetPocket(const glm::vec3& position, const glm::vec3& target, float angle) {
    if (!targetPocket) return;
    targetPocket->SetPosition(position);
    if (glm::dot(target, target) > 1e-12f) targetPocket->LookAt(position + target);
    // Child 0 is the fan, its child 0 the arc: both cut to the pocket's range.
    Transform* part = targetPocket->childCount() > 0 ? targetPocket->GetChild(0) : nullptr;
    for (int depth = 0; part && depth < 2; ++depth) {
        if (auto* sr = part->gameObject().GetComponent<SpriteRenderer>())
            if (sr->material) sr->material->SetFloat("_Angle", angle);
        part = part->childCount() > 0 ? part->GetChild(0) : nullptr;
    }
    targetPocket->gameObject().SetActive(true);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayTragetPocketShow();
}

void EffectManager::HideTargetPocket() {
    if (targetPocket) targetPocket->gameObject().SetActive(false);
}

bool EffectManager::IsTargetPocketShown() const {
    return targetPocket && targetPocket->gameObject().activeSelf();
}

// ---- the hand -------------------------------------------------------------------------------

void EffectManager::makeHand() {
    if (handTrans) return;
    Scene& scene = gameObject().scene();
    GameObject* hand = scene.CreateObject("Hand", &transform());
    handTrans = &hand->transform();
    const float R = ZELQ::GamePhysics::R();
    auto flat = [&scene](const char* name, Transform* parent, std::shared_ptr<Sprite> sprite, Color color,
                         float size, int order, float height) {
        GameObject* go = scene.CreateObject(name, parent);
        go->transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
        go->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        go->transform().SetLocalScale(glm::vec3(size));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        sr->color = color;
        sr->sortingOrder = order;
        return go;
    };
    // The holding hand rides 0.12 above the cloth's balls; its marks lie on the cloth.
    const float onCloth = TableLook::ClothHeight() + 0.002f - HandHoldHeight;
    GameObject* hold = scene.CreateObject("Hold", handTrans);
    GameObject* holding =
        flat("HandPicture", &hold->transform(), EffectPictures::Hand(), Colors::white, HandSize, 45, 0.0f);
    flat("Illegal", &hold->transform(), EffectPictures::TapRing(), Colors::Hex(0xEF4444), 3.4f * R, 7,
         onCloth);
    flat("Legal", &hold->transform(), EffectPictures::TapRing(), Colors::Hex(0x22C55E), 3.4f * R, 7, onCloth);
    {
        // Held still at its start while the ball is carried; let go, it lifts off and fades.
        auto* group = holding->AddComponent<EffectAlpha>();
        Transform* t = &holding->transform();
        AnimationClip clip{HandClip};
        clip.Add(0.0f, [t](GameObject&) {
            t->SetLocalPosition(glm::vec3(0.0f));
            return Tween::LocalMoveZ(*t, -0.05f, 1.0f).SetEase(Ease::OutCubic);
        });
        clip.Add(0.0f, [group](GameObject&) { return group->Fade(1.0f, 1.0f, 0.3f); });
        clip.Add(0.3f, [group](GameObject&) { return group->Fade(1.0f, 0.0f, 0.7f); });
        holding->AddComponent<Animator>()->AddClip(clip);
    }
    GameObject* idle = scene.CreateObject("Idle", handTrans);
    {
        // The idle hand keeps tapping the cue ball: it may be picked up.
        GameObject* picture = flat("HandPicture", &idle->transform(), EffectPictures::Hand(), Colors::white,
                                   HandSize, 45, HandHoldHeight);
        Transform* t = &picture->transform();
        auto* player = idle->AddComponent<EffectPlayer>();
        player->playOnEnable = true;
        AnimationClip clip{EffectPlayer::Clip};
        clip.loop = true;
        clip.Add(0.0f, [t](GameObject&) {
            t->SetLocalPosition(glm::vec3(0.0f, HandHoldHeight, -0.025f));
            return Tween::LocalMoveZ(*t, 0.0f, 0.35f).SetEase(Ease::OutQuad);
        });
        clip.Add(0.55f,
                 [t](GameObject&) { return Tween::LocalMoveZ(*t, -0.025f, 0.45f).SetEase(Ease::InOutSine); });
        clip.length = 1.0f;
        idle->AddComponent<Animator>()->AddClip(clip);
    }
    hand->SetActive(false);
}

GameObject* EffectManager::handPart(int child, int grandChild) const {
    if (!handTrans || child >= handTrans->childCount()) return nullptr;
    Transform* t = handTrans->GetChild(child);
    if (grandChild >= 0) {
        if (grandChild >= t->childCount()) return nullptr;
        t = t->GetChild(grandChild);
    }
    return &t->gameObject();
}

void EffectManager::HandIdle(const glm::vec3& position) {
    makeHand();
    handTween.Kill();
    handTrans->gameObject().SetActive(true);
    handTrans->SetPosition(position);
    if (GameObject* hold = handPart(0)) hold->SetActive(false);
    if (GameObject* idle = handPart(1)) idle->SetActive(true);
    if (GameObject* legal = handPart(0, 2)) legal->SetActive(true);
}

void EffectManager::HandHoldStart(const glm::vec3& position) {
    makeHand();
    handTween.Kill();
    handTrans->gameObject().SetActive(true);
    handTrans->SetPosition(glm::vec3(position.x, HandHoldHeight, position.z));
    if (GameObject* hold = handPart(0)) hold->SetActive(true);
    if (GameObject* illegal = handPart(0, 1)) illegal->SetActive(false);
    if (GameObject* idle = handPart(1)) idle->SetActive(false);
    if (GameObject* picture = handPart(0, 0)) {
        if (auto* animator = picture->GetComponent<Animator>(); animator && animator->Play(HandClip))
            animator->Pause();
        // A paused clip has not drawn its first frame yet: the last release left the hand faded.
        if (auto* group = picture->GetComponent<EffectAlpha>()) group->SetAlpha(1.0f);
    }
}

void EffectManager::HandHold(const glm::vec3& position, bool isLegal) {
    makeHand();
    handTrans->SetPosition(glm::vec3(position.x, HandHoldHeight, position.z));
    handTrans->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (GameObject* illegal = handPart(0, 1)) illegal->SetActive(!isLegal);
    if (GameObject* legal = handPart(0, 2)) legal->SetActive(isLegal);
    if (GameObject* idle = handPart(1)) idle->SetActive(false);
}

void EffectManager::HandHoldEnd(std::function<void()> callback) {
    makeHand();
    if (GameObject* legal = handPart(0, 2)) legal->SetActive(false);
    if (GameObject* picture = handPart(0, 0))
        if (auto* animator = picture->GetComponent<Animator>()) animator->Resume();
    handTween.Kill();
    WeakRef<EffectManager> self(this);
    handTween = Tween::LocalMoveY(*handTrans, HandHoldHeight, 1.0f)
                    .OnComplete([self, callback = std::move(callback)] {
                        if (EffectManager* e = self.Get()) e->handTrans->gameObject().SetActive(false);
                        if (callback) callback();
                    });
}

void EffectManager::HandHide() {
    if (!handTrans) return;
    handTween.Kill();
    if (GameObject* hold = handPart(0)) hold->SetActive(false);
    if (GameObject* idle = handPart(1)) idle->SetActive(false);
}

bool EffectManager::IsHandIdleShown() const {
    const GameObject* idle = handPart(1);
    return idle && idle->activeInHierarchy();
}

bool EffectManager::IsHandHoldShown() const {
    const GameObject* hold = handPart(0);
    return hold && hold->activeInHierarchy();
}

bool EffectManager::IsHandIllegalShown() const {
    const GameObject* illegal = handPart(0, 1);
    return illegal && illegal->activeInHierarchy();
}
