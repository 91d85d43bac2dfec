/*
 * Turns each (reward, lives, seconds) notification into label texts and the fade state, rewriting
 * a label only when the value or mode behind it changed. Enabling registers the handler with the
 * manager and disabling removes it; the last lives, seconds and mode are kept in between for the
 * comparison.
 */
#include "game/progress/LifeTimer.h"

#include "engine/core/GameObject.h"
#include "game/progress/DataBase.h"
#include "game/progress/LifeManager.h"

void LifeTimer::OnEnable() {
    if (auto* manager = LifeManager::Instance()) {
        manager->PlusTimer(LifeManager::Action(this, &LifeTimer::OnLifeTimeChange));
        listening = true;
    }
}

void LifeTimer::OnDisable() {
    if (!listening) return;
    if (auto* manager = LifeManager::Instance())
        manager->MinusTimer(LifeManager::Action(this, &LifeTimer::OnLifeTimeChange));
    listening = false;
}

void LifeTimer::ShowFullFade(bool on) {
    fullFadeShown = on;
    if (fullFadeGo) fullFadeGo->SetActive(on);
}

// The label block runs before isReward is updated, so it still sees the previous mode. When
// unlimited lives end, that rewrites the count over the infinity sign even if the number of lives
// is the same.
void LifeTimer::OnLifeTimeChange(bool reward, int32_t life, int32_t time) {
    if (reward) {
        if (!isReward) {
            lifeText.text = infinityMarkup;
            fullShowText.active = true;
            ShowFullFade(false);
        }
    } else if (life != currentLife || isReward) {
        lifeText.text = std::to_string(life);
        if (life >= Data::DataBase::MaxLife) {
            fullShowText.text = "FULL";
            fullShowText.active = true;
            ShowFullFade(false);
        } else {
            fullShowText.active = false;
            ShowFullFade(true);
        }
    }
    currentLife = life;
    if (reward != isReward || time != currentNeed) {
        isReward = reward;
        currentNeed = time;
        std::string text = LifeManager::Instance() ? LifeManager::Instance()->ConvertTime(reward, time) : "";
        (reward ? fullShowText : descText).text = text;
    }
}
