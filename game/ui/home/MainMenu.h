// The home screen, the main screen between levels: a top bar (lives with their refill clock,
// coins, stars), the panels switched by the bottom tab bar, and the entry chain that runs each
// time the screen opens and ends at the level button. While it is the top screen it watches for
// the end of the star event and starts the next one. GameManager opens it through GameInit.
#pragma once

#include <cstdint>

#include "game/progress/EventRewardData.h"
#include "game/ui/UIBase.h"

struct LevelData;
class BottomButtonToggleGroup;
class CuePanel;
class HomeItemGetAnimation;
class HomePanel;
class HomeStarFlyAnimation;
class HomeTourChangeAnimation;
class RewardSkin;
class ShopPanel;
class TourPanel;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

class MainMenu : public UIBase {
public:
    /// Tab indexes: 0 shop, 1 home, 2 cues, 3 tours.
    static constexpr int32_t homeTab = 1;

    /// The tab bar; a tab without a panel stays greyed.
    BottomButtonToggleGroup* toggleGroup = nullptr;
    /// Shifts sideways with the tab.
    RectTransform* bgImageTrans = nullptr;
    ShopPanel* shopPanel = nullptr;
    HomePanel* homePanel = nullptr;
    CuePanel* cuePanel = nullptr;
    TourPanel* tourPanel = nullptr;
    HomeStarFlyAnimation* homeStarFlyAnimation = nullptr;
    HomeItemGetAnimation* homeItemGetAnimation = nullptr;
    HomeTourChangeAnimation* homeTourChangeAnimation = nullptr;
    /// The badge on the cue tab telling that a new cue skin waits.
    Transform* cueTipsTrans = nullptr;
    Text* lifeText = nullptr;
    Text* lifeTimeText = nullptr;
    Text* coinText = nullptr;
    Text* starText = nullptr;

    const ::LevelData* levelData = nullptr;
    /// The reward picture and package being presented, granted and waiting for the claim.
    RewardSkin* eventRewardSkin = nullptr;
    EventRewardData eventRewardData;
    bool hasEventReward = false;
    int32_t lastPanelIndex = -1;
    bool canCheckEventEnd = false;
    bool needBtnScaleAudio = false;
    /// Entry chains that reached the level button.
    int32_t chainEnds = 0;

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
    bool HasPanel(int32_t index) const;
    /// The selected tab.
    int32_t CurrentToggle() const;
    /// Shows the cue tab's badge while some cue skin is marked new (it pops in when it appears).
    void CheckCueTips();
    /// The life counter: the life popup, from the home page.
    void OnLifeSuplymentBtnClick();
    /// The settings button: the settings popup.
    void OnSettingBtnClick();
    /// The reward presentation's claim button: opens a box, or claims what is shown.
    void OnItemGetBtnClick();
    /// The coin counter's shop button.
    void OnHeadCoinBtnClick();
    /// Rewrites the lives, coins and stars of the top bar (run by the coin and life channels).
    void RefreshTopBar() { refreshTopBar(); }
    /// Anchored x the background moves to for tab `index`.
    static float BgTargetX(int32_t index) { return 30.0f - 30.0f * static_cast<float>(index); }
    /// Units per second of the background's move back to the home tab.
    static constexpr float bgSpeed = 8.0f;

    /// Canvas units the top bar and the tab bar take at the top and the bottom of the safe area.
    static constexpr float topBarDepth = 160.0f;
    static constexpr float tabBarHeight = 200.0f;

    static MainMenu* Build(Scene& scene, Transform& canvas);

private:
    void checkStarFly();
    void checkStarLevelUp();
    void checkStarAdd();
    void eventItemGetAction();
    void checkTourProgress();
    void levelButton();
    void startEventCheck();
    /// The star event has run out while this screen is on top: the next one starts.
    void checkEventEnd();
    void refreshTopBar();
    /// Shows (or hides) the panel of tab `index`.
    void showPanel(int32_t index, bool show);
    float topBarClock = 0.0f;
};
