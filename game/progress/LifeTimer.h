// The life counter display: the life count, the time to the next life, "FULL" or the unlimited-
// lives time. It listens to LifeManager while enabled. The screens bind its labels to their text
// objects; it only decides what they say and which are shown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class GameObject;

class LifeTimer : public Component {
public:
    struct Label {
        std::string text;
        bool active = true;
    };
    /// The large green infinity sign shown while unlimited lives run.
    static constexpr const char* infinityMarkup =
        "<#55D055><voffset=0.5em><b><size=+15>\u221E</size></b></voffset></color>";

    Label lifeText;
    Label descText;
    /// Shown while lives are not full.
    GameObject* fullFadeGo = nullptr;
    Label fullShowText;

    void OnEnable() override;
    void OnDisable() override;
    void OnLifeTimeChange(bool isReward, int32_t life, int32_t time);

    bool IsFullFadeShown() const { return fullFadeShown; }

private:
    void ShowFullFade(bool on);

    int32_t currentLife = -1;
    int32_t currentNeed = -1;
    bool isReward = false;
    bool fullFadeShown = true;
    bool listening = false;
};
