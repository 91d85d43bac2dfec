// The home tab: the level button that opens the pre-level popup, the star event card and, while
// the star event is locked, the tour card (the tour's name and progress over a drawn table). The
// home screen shows and hides it with the tab bar and replays the level button's pop whenever
// the entry chain reaches it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct LevelData;
class CanvasGroup;
class HomeStarCard;
class Image;
class Scene;
class Text;
class Transform;

class HomePanel : public Component {
public:
    CanvasGroup* _canvasGroup = nullptr;
    /// The level button; its child 0 holds the badges (child 1 Hard, child 2 VeryHard).
    Transform* playBtnTrans = nullptr;
    Text* levelText = nullptr;
    /// Over the level button once the whole pack is won.
    Text* packText = nullptr;
    static constexpr const char* packCompleteText = "ALL LEVELS COMPLETE! REPLAY THE HARDEST";
    /// The star event card and its parts.
    GameObject* starCard = nullptr;
    HomeStarCard* star = nullptr;
    Image* starFill = nullptr;
    Text* starText = nullptr;
    /// Time left in the star event.
    Text* starTimeText = nullptr;
    /// The tour card, in the star card's place while the star event is locked.
    GameObject* tourCard = nullptr;
    Text* tourTitleText = nullptr;
    Text* tourNameText = nullptr;
    Image* tourFill = nullptr;
    Text* tourProgressText = nullptr;

    void Init();
    void Show();
    void Hide();
    void SetLevelText(const std::string& text);
    /// "LEVEL " and the id, the difficulty badges, and the button's pop.
    void ChangeLevelAnim(const ::LevelData& levelData);
    /// The tour card for `levelId`: the tour's number and name, and its levels passed before this one.
    void SetTour(int32_t levelId);
    /// Stars collected towards the current reward level, out of its need.
    void InitStar(int32_t starCnt, int32_t level);
    /// A new star event: the card starts again from the stored stars and level.
    void RestartStarEvent();
    void OnGameStartBtnClick();
    void OnStarEventBtnClick();

    static HomePanel* Build(Scene& scene, Transform& parent);

private:
    Routine fade(bool show);
    Routine pop();
    RoutineHandle fadeHandle;
    RoutineHandle popHandle;
};
