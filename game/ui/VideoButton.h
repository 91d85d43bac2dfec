// The button that plays a rewarded video: it knows its ad placement and how many uses are left
// today, and greys through the GreyButton on the same object. Screens decide when it is pressable
// from IsTimesReady and IsAdReady (no ad broker: never ready, so the button stays grey).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class GreyButton;
class Text;

class VideoButton : public Component {
public:
    /// Uses left today; -1 until a screen sets it.
    int32_t btnTimes = -1;
    /// Shows btnTimes; optional.
    Text* timesText = nullptr;
    /// The rewarded-ad placement.
    std::string ad_position;

    const std::string& ADPosition() const { return ad_position; }
    void FreshBtnTimes(int32_t times);
    bool IsTimesReady() const { return btnTimes > 0; }
    bool IsAdReady() const;
    bool Interatable() const;
    void SetInteratable(bool on);

private:
    GreyButton* grey() const;
};
