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

void EffectManager::Awake() {
    if (!Publish(this)) return;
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
