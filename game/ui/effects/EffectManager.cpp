#include "game/ui/effects/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/AudioPlayer.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStep.h"
#include "game/ui/effects/BuffEffect.h"
#include "game/ui/effects/EffectPlayer.h"
#include "game/ui/effects/EffectPlayerPoolSO.h"
#include "engine/core/Log.h"
#include "game/common/DelayToInvoke.h"

void EffectManager::Awake() {
    if (!Publish(this)) return;
    for (EffectPlayerPoolSO* pool : effectPlayerPoolSOLst) {
        if (!pool) continue;
        if (!pool->HasBeenPrewarmed()) pool->Prewarm(2);
        const std::string name = pool->EffName();
        if (!name.empty()) effPoolDic[name] = pool;
    }
    Log::Info("init dic");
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

void EffectManager::Return(EffectPlayer* player) {
    if (!player || player->IsDestroyed()) return;
    auto it = effPoolDic.find(player->effName);
    if (it != effPoolDic.end()) it->second->Return(player);
    else player->gameObject().scene().Destroy(&player->gameObject());
}

EffectPlayer* EffectManager::playAt(const std::string& name, const glm::vec3& position) {
    EffectPlayer* player = GetEffectPlayer(name);
    if (!player) return nullptr;
    player->transform().SetPosition(position);
    if (player->duration <= 0.0f) {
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
    return playAt(name, position);
}

EffectPlayer* EffectManager::PlayParticleAt(const std::string& name, const glm::vec3& position) {
    return playAt(name, position);
}

void EffectManager::PlayBillardPocketed(const glm::vec3& position) {
    PlayParticleAt(BillardPocketed, glm::vec3(position.x, 0.12f, position.z));
}

void EffectManager::PlayWhitePocketedReduce(const glm::vec3& position) {
    PlayAnimationAt(WhitePocketedReduce, position);
}

void EffectManager::Update() { pocketEffect.Update(Time::deltaTime()); }

void EffectManager::ShowBuff(int32_t buffId, PocketTrigger* pocket) {
    if (buffEffect) buffEffect->ShowBuff(buffId, pocket);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffShow();
}

bool EffectManager::IsBuffGet(int32_t pocketId) { return buffEffect && buffEffect->IsBuffGet(pocketId); }

void EffectManager::BuffFly(std::function<void(int32_t)> callback) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffFly();
    if (buffEffect) buffEffect->BuffFly(std::move(callback));
    else if (callback) callback(-1);
}

void EffectManager::RecycleBuff() {
    if (buffEffect) buffEffect->Init();
}
