/*
 * Copies the stored comfort settings into the static switches and the application, and tells
 * whether the game is still enough to rest. Apply writes every switch on or off each time, so
 * calling it again is harmless and turning a setting off takes effect too.
 */
#include "game/ui/ComfortLook.h"

#include "engine/app/Application.h"
#include "engine/ui/Text.h"
#include "game/balls/BillardLook.h"
#include "game/cue/DragRotate.h"
#include "game/level/GameManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/UIManager.h"

namespace ComfortLook {

void Apply(Application& app) {
    Text::interfaceScale = ApplicationModel::IsComfortOn(ComfortSetting::LargeText) ? largeTextScale : 1.0f;
    BillardLook::SetMarks(ApplicationModel::IsComfortOn(ComfortSetting::ColorMarks));
    InGame::leftHanded = ApplicationModel::IsComfortOn(ComfortSetting::LeftHanded);
    DragRotate::notched = ApplicationModel::IsComfortOn(ComfortSetting::PreciseAim);
    app.SetIdleSaver(ApplicationModel::IsComfortOn(ComfortSetting::IdleSaver));
}

bool Resting() {
    const UIManager* ui = UIManager::Instance();
    // An empty screen stack counts as not resting, since the screens are not up yet.
    if (!ui || ui->Stack().empty()) return false;
    const GameManager* game = GameManager::Instance();
    // Without a game manager there is no shot to wait for, so the answer is yes.
    return !game || (game->State() != GameState::Moving && game->State() != GameState::Animation);
}

}  // namespace ComfortLook
