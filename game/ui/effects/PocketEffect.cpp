/*
 * Shows celebrations one after another by switching their objects on and off. Each Update does one
 * step: it times the one on show, else starts the next queued one, else turns to a due in-row.
 */
#include "game/ui/effects/PocketEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"

void PocketEffect::show(const std::string& name, bool shown) {
    auto it = effectPlayerDic.find(name);
    if (it != effectPlayerDic.end() && it->second) it->second->SetActive(shown);
}

void PocketEffect::Init() {
    for (auto& [name, go] : effectPlayerDic)
        if (go) go->SetActive(false);
    playQueue = {};
    needInRow = false;
    currentShow.clear();
    currentSpend = 0.0f;
    inRowDigitShown = false;
}

void PocketEffect::Play(const std::string& name) {
    // The level is stored with the entry, so a later ResetSpecialLevel does not change the sound
    // of celebrations already waiting.
    playQueue.emplace(name, specialLevel);
    ++specialLevel;
}

void PocketEffect::Update(float deltaTime) {
    if (!currentShow.empty()) {
        currentSpend += deltaTime;
        if (currentSpend > ShowSeconds) {
            show(currentShow, false);
            if (currentShow == InRow) inRowDigitShown = false;
            currentShow.clear();
            currentSpend = 0.0f;
        }
        // Also returns on the frame that hides a celebration, so the next one starts a frame later
        // at the earliest.
        return;
    }
    if (!playQueue.empty()) {
        auto [name, level] = playQueue.front();
        playQueue.pop();
        currentShow = name;
        currentSpend = 0.0f;
        show(name, true);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayInSpecial(level);
        return;
    }
    if (needInRow) {
        needInRow = false;
        currentShow = InRow;
        currentSpend = 0.0f;
        // A missing source counts as 0, and runs above 9 are held at 9, the last digit picture.
        const int32_t n = std::clamp(currentInRow ? currentInRow() : 0, 0, 9);
        if (n >= 2) {
            inRowDigit = n;
            if (inRowSprite && static_cast<size_t>(n) < numberSpriteLst.size())
                inRowSprite->sprite = numberSpriteLst[static_cast<size_t>(n)];
        }
        if (n > 2) {
            inRowDigitShown = true;
            show(InRow, true);
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayInRow(n);
        }
    }
}
