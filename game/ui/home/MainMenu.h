// The home screen, the main screen between levels: a top bar (lives with their refill clock,
// coins, stars), the panels switched by the bottom tab bar, and the entry chain that runs each
// time the screen opens and ends at the level button. GameManager opens it through GameInit.
#pragma once

#include <array>
#include <cstdint>

#include "game/ui/UIBase.h"

struct LevelData;
class Button;
class HomePanel;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

class MainMenu : public UIBase {
public:
    /// Tab indexes: 0 shop, 1 home, 2 cues, 3 tours.
    static constexpr int32_t homeTab = 1;

    HomePanel* homePanel = nullptr;
    /// The tab buttons by index; a tab without a panel stays greyed.
    std::array<Button*, 4> tabs{};
    /// The highlight under the selected tab.
    RectTransform* chooseTrans = nullptr;
    RectTransform* bgImageTrans = nullptr;
    Text* lifeText = nullptr;
    Text* lifeTimeText = nullptr;
    Text* coinText = nullptr;
    Text* starText = nullptr;

    const ::LevelData* levelData = nullptr;
    int32_t lastPanelIndex = -1;
    int32_t currentToggle = homeTab;
    bool canCheckEventEnd = false;
    bool needBtnScaleAudio = false;

    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    /// The entry chain: star flight, star level-up, tour progress, then the level button.
    void OnGameInitUpdatedEvent();
    /// Shows panel `index`; nothing when it is shown already.
    void OnPanelChange(int32_t index);
    /// Selects tab `index` as a click on it would.
    void ChangePannel(int32_t index);
    /// Whether tab `index` has a panel to show.
    bool HasPanel(int32_t index) const { return index == homeTab; }

    static MainMenu* Build(Scene& scene, Transform& canvas);

private:
    void checkStarFly();
    void checkStarLevelUp();
    void checkTourProgress();
    void levelButton();
    void startEventCheck();
    void refreshTopBar();
    float topBarClock = 0.0f;
};
