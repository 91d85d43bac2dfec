// The in-level display, lying at the bottom of the screen stack while a level is played: the top
// bar (cues left, goal progress, the goal ball(s) to pocket next, the pause button), the prop bar
// and the right column with the power slider and the hit-point button. It reads the level only
// through GameManager, follows its channels (cues, goals, shot controls shown or hidden) and
// gates every button on GameManager::IsPlayerTime.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelData.h"
#include "game/ui/UIBase.h"

class Button;
class CanvasGroup;
class DragHitPoint;
class GameObject;
class Image;
class PowerSlider;
class Text;
class Transform;
class Vector3EventChannelSO;
namespace ZELQ {
class BillardIconSpriteSet;
}

class InGame : public UIBase {
public:
    /// The hit-point control inside the editor panel (the control's grandparent); may be unset.
    DragHitPoint* dragHit = nullptr;
    /// The editor panel that opens over the table; the control's grandparent when unset.
    GameObject* pointPanel = nullptr;
    /// The dot on the hit-point button mirroring the chosen point.
    RectTransform* dragHitBtnPointTrans = nullptr;
    /// Hit point (unit disc) to the dot's offset, canvas units.
    float dragHitBtnPointRange = 34.0f;
    CanvasGroup* bottomGroup = nullptr;
    CanvasGroup* rightGroup = nullptr;
    RectTransform* topRectRrans = nullptr;
    /// The prop bar's rectangle (bottomGroup's).
    RectTransform* bottomRectTrans = nullptr;
    /// The prop buttons' bar and the wheel's holder inside the bottom strip; they trade sides
    /// for the left hand.
    RectTransform* propBarRect = nullptr;
    RectTransform* wheelRect = nullptr;
    PowerSlider* powerSlider = nullptr;
    Text* cueRestText = nullptr;
    Text* completeText = nullptr;
    /// Children: 0 the Normal panel, 1 the Sequentially panel (child 0: the holder of two icon
    /// slots), 2 the Target panel (child 0: the icon).
    Transform* goalTrans = nullptr;
    const ZELQ::BillardIconSpriteSet* billardIconSpriteSet = nullptr;
    Button* pauseBtn = nullptr;
    /// The pause button's picture; it greys through a material of its own.
    Image* pauseImage = nullptr;
    /// The hit-point control's channel; the dot follows it.
    Vector3EventChannelSO* cuePointChangeSO = nullptr;

    /// Where the following goal ball waits beside the current one, and its scale.
    static constexpr float followingX = 108.0f;
    static constexpr float followingScale = 0.8f;
    /// The right column's anchored x when shown and where it slides in from.
    static constexpr float rightShownX = -90.0f;
    static constexpr float rightHiddenX = 356.0f;
    /// The right column's size; it shrinks (to half at least) to stay clear of the bars.
    static constexpr float rightColumnHeight = 1250.0f;
    static constexpr float rightColumnWidth = 150.0f;
    /// Sizes of the top bar and the bottom strip; both shrink together to fit a narrow safe area.
    static constexpr float barWidth = 1040.0f;
    static constexpr float topBarHeight = 136.0f;
    static constexpr float bottomStripHeight = 160.0f;
    /// Free room kept between the bars, the column and the table.
    static constexpr float layoutGap = 16.0f;
    /// Canvas units kept clear along the bottom of the safe area for the banner ad; the composer
    /// sets it when the game serves ads, so the prop bar and the table stand above the strip.
    static inline float bannerRoom = 0.0f;
    /// Left-handed controls: the column stands at the left edge, the wheel at the bottom left
    /// and the prop bar at the right; the table takes the room to the column's right. Set from
    /// the player's settings; the display places itself by it each time it opens.
    static inline bool leftHanded = false;
    /// Where the prop bar and the wheel sit in the bottom strip (right-handed).
    static constexpr float propBarX = -250.0f;
    static constexpr float wheelX = 275.0f;
    /// The column's anchored x when shown and hidden, on the side the hand asks for.
    static float ColumnShownX() { return leftHanded ? -rightShownX : rightShownX; }
    static float ColumnHiddenX() { return leftHanded ? -rightHiddenX : rightHiddenX; }

    /// Where the display's parts lie inside the safe panel, canvas units from its bottom left.
    struct Layout {
        float topBarBottom = 0.0f;
        float bottomStripTop = 0.0f;
        /// The shown column's left and right edges and its scale.
        float rightColumnLeft = 0.0f;
        float columnRight = 0.0f;
        float rightColumnScale = 1.0f;
        /// The scale of the top bar and the bottom strip.
        float barScale = 1.0f;
    };
    /// The layout on a screen of `width` x `height` pixels whose safe panel is `safe` pixels
    /// (the canvas is 1080 units wide).
    static Layout LayoutFor(float width, float height, const Rect& safe);
    /// The part of the screen (pixels: x, y from the bottom left, width, height) left to the
    /// table: between the bars, beside the column (left of it, or right of it left-handed),
    /// inside the safe rectangle.
    static glm::vec4 TableArea(float width, float height, const Rect& safe);

    void Init() override;
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroy() override;

    void OnGameStartUpdated();
    void OnCueRestChange();
    void OnCueCompleteChange();
    void OnItemShowChange(bool show);
    void OnPointChange(glm::vec3 point);
    void OnPointSetClick();
    void OnPointCloseClick();
    void OnInGamePauseBtnClick();

    bool IsItemShowed() const { return isItemShowed; }
    int32_t GoalStep() const { return goalStep; }
    int32_t AimStep() const { return aimStep; }
    /// The two icon slots of the sequential display in child order (null outside it).
    Image* SequenceSlot(int index) const;
    /// Places the bars and scales the column for a screen of `width` x `height` pixels whose safe
    /// rectangle is `safe`.
    void PlaceBars(float width, float height, const Rect& safe);

private:
    void initGoalTarget(::GoalType type, int32_t step);
    void changeGoalStep();
    void setIcon(Image* image, int32_t number) const;
    int32_t queueAt(int32_t index) const;
    Transform* sequenceHolder() const;
    void showItemAnimation();
    void hideItemAnimation();
    void resetShotControls();
    void placeDot();
    void setPauseGrey(float grey, float seconds);
    GameObject* editorPanel() const;

    bool isItemShowed = false;
    int32_t goalStep = -1;
    int32_t aimStep = -1;
    std::vector<int32_t> goalQueue;
    bool listening = false;
};
