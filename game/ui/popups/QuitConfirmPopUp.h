// The question before leaving or restarting a level with something at stake: it shows what the
// player loses (the life of this attempt, the stars of the goals done) and confirms or goes back
// to the level. The pause popup opens it through UIManager::ShowQuitConfirmPop.
#pragma once

#include <cstdint>

#include "game/ui/UIBase.h"

class Scene;
class Text;
class Transform;

class QuitConfirmPopUp : public UIBase {
public:
    Transform* bgTrans = nullptr;
    /// The confirm button's label: "Quit" or "Restart".
    Text* btnText = nullptr;
    /// Holds the loss rows.
    Transform* innerTrans = nullptr;
    Text* starText = nullptr;
    /// 0: quitting the level; 1: restarting it.
    int32_t quitType = 0;
    /// Leave by holding the screen until the next one covers it.
    bool fadeHide = false;

    void OnEnter() override;
    void OnExit() override;
    /// Back to the level.
    void OnBackBtnClick();
    /// Quit to the home screen, or restart (the life popup first when no life is left).
    void OnQuitBtnClick();

    static QuitConfirmPopUp* Build(Scene& scene, Transform& canvas);

private:
    // The loss rows as Build made them: the life row, the star row and its "and the life" line.
    Transform* lifeRowTrans = nullptr;
    Transform* starRowTrans = nullptr;
    Transform* andLifeTrans = nullptr;
};
