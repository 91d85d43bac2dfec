// The news that a new star event has begun, with the time it has left ticking. The home screen
// pushes it when the running event's end has passed and it restarts the event.
#pragma once

#include <cstdint>

#include "game/ui/UIBase.h"

class Scene;
class Text;
class Transform;

class StarEventStartPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    /// Time left in the new event.
    Text* timeText = nullptr;

    void OnEnter() override;
    void OnExit() override;
    void OnBackBtnClick();
    /// Star event countdown listener: whole seconds left.
    void OnStarEventTime(int32_t seconds);

    static StarEventStartPopUp* Build(Scene& scene, Transform& canvas);

private:
    bool listening = false;
};
