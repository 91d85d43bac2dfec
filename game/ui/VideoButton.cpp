#include "game/ui/VideoButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/ZELQADCustom.h"
#include "game/ui/GreyButton.h"

void VideoButton::FreshBtnTimes(int32_t times) {
    btnTimes = times;
    if (timesText) timesText->SetText(std::to_string(times));
}

bool VideoButton::IsAdReady() const { return ZELQADCustom::IsRewardReady(ad_position); }

GreyButton* VideoButton::grey() const { return GetComponent<GreyButton>(); }

bool VideoButton::Interatable() const {
    GreyButton* g = grey();
    return g && g->Interactable();
}

void VideoButton::SetInteratable(bool on) {
    if (GreyButton* g = grey()) g->SetInteractable(on);
}
