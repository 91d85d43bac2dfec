/*
 * Keeps a row of tabs, the highlight and the change callback in step. Init marks the start tab and
 * gives the buttons listeners that lead to SetCurrentToggle, which repaints the row, moves the
 * highlight and then reports the new index.
 */
#include "game/ui/home/BottomButtonToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/ui/home/BottomButtonToggle.h"

void BottomButtonToggleGroup::Init() {
    const int32_t count = static_cast<int32_t>(toggles.size());
    // With 4 tabs a startToggle of 7 becomes 3 and -1 becomes 0. The empty row is handled apart
    // because std::clamp needs a low bound that is not above the high one.
    startToggle = count > 0 ? std::clamp(startToggle, 0, count - 1) : 0;
    WeakRef<BottomButtonToggleGroup> self(this);
    for (int32_t i = 0; i < count; ++i) {
        BottomButtonToggle* toggle = toggles[static_cast<size_t>(i)];
        if (!toggle) continue;
        toggle->SetIsOn(i == startToggle);
        Button* button = toggle->button ? toggle->button : toggle->gameObject().GetComponent<Button>();
        if (button)
            button->onClick.AddListener([self, i] {
                if (auto* g = self.Get()) g->SetCurrentToggle(i);
            });
    }
    currentToggle = startToggle;
    placeChoose();
}

void BottomButtonToggleGroup::OnEnable() { placeChoose(); }

void BottomButtonToggleGroup::placeChoose() {
    if (!chooseTrans || currentToggle < 0 || currentToggle >= static_cast<int32_t>(toggles.size())) return;
    BottomButtonToggle* toggle = toggles[static_cast<size_t>(currentToggle)];
    if (!toggle) return;
    chooseTrans->transform().SetLocalPosition(toggle->transform().localPosition());
}

void BottomButtonToggleGroup::SetCurrentToggle(int32_t index) {
    if (index < 0 || index == currentToggle || index >= static_cast<int32_t>(toggles.size())) return;
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]) toggles[i]->SetIsOn(static_cast<int32_t>(i) == index);
    // Stored before the callback runs, so a callback that reads CurrentToggle gets the new tab.
    currentToggle = index;
    placeChoose();
    if (OnToggleChangAction) OnToggleChangAction(index);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}
