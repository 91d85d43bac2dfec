/*
 * Decides every frame whether the plate is visible and, while it is, rewrites the label from the
 * cue's yaw.
 */
#include "game/ui/AimReadout.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cue/CueController.h"
#include "game/cue/DragRotate.h"

std::string AimReadout::Format(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330.0 below, while 725.5 becomes 5.5.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", double(d));
    // 359.96 rounds to 360.0, which is 0.0 on a compass.
    if (std::string(text) == "360.0") return "0.0\u00B0";
    return std::string(text) + "\u00B0";
}

void AimReadout::LateUpdate() {
    const CueController* cue = CueController::Instance();
    const bool shown = DragRotate::notched && wheel && cue && wheel->gameObject().activeInHierarchy() &&
                       (wheel->Turning() || wheel->SinceTurn() < holdSeconds);
    // Touches the plate only when its state changes, not every frame.
    if (plate && plate->activeSelf() != shown) plate->SetActive(shown);
    if (shown && label) label->SetText(Format(cue->Yaw()));
}
