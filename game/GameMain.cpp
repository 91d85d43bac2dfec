#include "game/GameMain.h"

#include "engine/ui/Presentation.h"
#include "game/ui/GameView.h"

bool BuildGame(Application& app, const GameOptions& options) {
    (void)options;
    Presentation::Install(app);
    GameView::CreateTableCamera(app.scene());
    GameView::CreateCanvas(app.scene());
    return true;
}
