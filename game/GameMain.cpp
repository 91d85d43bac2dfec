#include "game/GameMain.h"

bool BuildGame(Application& app, const GameOptions& options) {
    (void)app;
    (void)options;
    return true;
}
