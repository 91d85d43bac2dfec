// The tutorial overlay over the in-level display. Tutorial 1 (the first level) teaches turning
// the cue by dragging and shooting with a power slider of its own; tutorial 2 shows a description
// panel on the levels of the progress store's tutorial-2 list; tutorial 3 introduces each prop
// the first time it can be used. The level controller opens it through UIManager::TutorialShow.
//
// While it is shown the overlay reads the pointer itself: a blocker takes every tap away from the
// screens below and the level controller's pause flag keeps the cue and the buttons still, so
// nothing but the overlay reacts. Its masks, hints and slider are placed every frame from the
// controls' real positions (the cue ball through the table camera, the bars and buttons from
// their rectangles), never from fixed numbers. TutorialTemplate builds it and fills the fields.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Canvas;
class CanvasGroup;
class GameObject;
class InGame;
class PowerSlider;
class PropButton;
class RectTransform;
class Slider;
class Text;
class Transform;
class TutorialMask;
namespace ZELQ {
class Billard;
}

class Tutorial : public Component {
public:
    // ---- Scene content (TutorialTemplate) ----
    /// The overlay; its object is switched on while a tutorial shows.
    CanvasGroup* _canvasGroup = nullptr;
    GameObject* tutorial1Go = nullptr;
    /// Tutorial 1 masks: child i is the mask of step i + 1.
    Transform* maskGroup = nullptr;
    /// Step 1 panel and its dragging hand; step 1's child 1 is the pointer placed on the table.
    GameObject* step1Go = nullptr;
    GameObject* step1AnimGo = nullptr;
    GameObject* step2Go = nullptr;
    GameObject* step2AnimGo = nullptr;
    /// The overlay's own power slider, laid over the in-level one.
    Slider* tutorialSlider = nullptr;
    /// The in-level power slider, mirrored while the tutorial slider is pulled.
    PowerSlider* powerSlider = nullptr;

    GameObject* tutorial2Go = nullptr;
    GameObject* mask_l_go = nullptr;
    GameObject* mask_r_go = nullptr;
    GameObject* mask_p_go = nullptr;
    /// One description (with its button) per entry of the tutorial-2 list.
    std::vector<GameObject*> descGoLst;
    GameObject* btn_l_go = nullptr;
    GameObject* btn_r_go = nullptr;
    GameObject* btn_p_go = nullptr;
    std::vector<GameObject*> btnGoLst;
    /// Pieces pinned under the in-level top bar.
    std::vector<RectTransform*> topFixedRectTransLst2;

    GameObject* tutorial3Go = nullptr;
    /// Masks and buttons of props 100, 101, 102.
    std::array<GameObject*, 3> mask_go_lst{};
    std::array<GameObject*, 3> btn_go_lst{};
    /// The hole about the cue ball while prop 100 is taught.
    GameObject* prop_cueMask = nullptr;

    // ---- What the masks follow ----
    InGame* inGame = nullptr;
    /// The in-level prop buttons of 100, 101, 102; the tutorial's prop buttons press them.
    std::array<PropButton*, 3> propBtnLst{};
    /// Pieces pinned above the in-level prop bar (tutorial 3's texts).
    std::vector<RectTransform*> bottomFixedRectTransLst3;
    /// Step 1's dragging hand (step 1's child 1).
    RectTransform* step1Pointer = nullptr;
    /// Step 2's hand, tutorial 3's tap hand and the cue-ball drag hand.
    RectTransform* step2Hand = nullptr;
    RectTransform* prop3Hand = nullptr;
    /// The description of entry 0 in its two parts: the cues first, then the goal.
    GameObject* desc0Part1 = nullptr;
    GameObject* desc0Part2 = nullptr;
    /// Tutorial 3's line per prop, filled from the prop catalogue when shown.
    std::array<Text*, 3> propTextLst{};

    // ---- Tuning ----
    /// Degrees the player turns the cue in step 1, ending on the step's aim.
    static constexpr float turnAngle = 23.5f;
    /// A drag turns the cue this many times the angle it sweeps about the cue ball.
    static constexpr float dragGain = 5.0f;
    /// Power the step-2 release must pass to shoot.
    static constexpr float shootThreshold = 0.2f;
    /// Gap between the top bar's lower edge and the pinned pieces, canvas units.
    static constexpr float pinGap = 24.0f;
    /// Room left above the prop bar for the tapping hand, canvas units.
    static constexpr float propPinGap = 190.0f;
    /// Radius of step 1's hole about the cue ball, metres on the table.
    static constexpr float cueHoleRadius = 0.2f;
    /// Seconds of one loop of the hint hands.
    static constexpr float hintLoopSeconds = 1.6f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    /// Remembers `index`; 1: tutorial 1 at `step` (below 2 step 1, 2 step 2; a step the store
    /// already passed wins, so a restart resumes it, and a played one shows nothing); 2: the
    /// tutorial-2 entry the store points at; 3: prop `step`'s tutorial. Others do nothing.
    void Show(int32_t index, int32_t step);
    void Hide();
    bool IsShown() const;

    /// Entry 0's inner step: from the cues to the goal.
    void OnLevel2Step2Click();
    /// Done with the current tutorial-2 entry: the store moves on and the overlay hides.
    void OnTutorial2NextBtnClick();
    /// The highlighted prop button of tutorial 3.
    void OnPropBtnClick(int32_t id);

    int32_t TutorialIndex() const { return tutorialIndex; }
    /// Tutorial 1: 1, 2, 3 when done; tutorial 3: the prop id, 2 while the cue ball is moved, -1 done.
    int32_t Step() const { return step; }
    float CueAngle() const { return cueAngle; }
    /// The heading step 1 ends on (the step's aim), degrees.
    float TargetAngle() const { return targetAngle; }
    /// Whether the step's hint (hand) shows now.
    bool IsHintShown() const;

private:
    void showOverlay();
    void hideTutorial1();
    void takeCue();
    void showMask(int32_t index);
    void step1Start();
    void step2Start();
    void updateStep1();
    void updateStep2();
    void rotateCue(glm::vec2 screen);
    void applyCueAngle();
    void finish(float value);
    void showTutorial2();
    void showTutorial3(int32_t propId);
    void updatePropDrag();
    void holdGame(bool hold);
    bool pressOnTutorialSlider(glm::vec2 screen) const;
    glm::vec3 tablePoint(glm::vec2 screen) const;
    ZELQ::Billard* cueBall() const;
    void place();
    void placeHints(float phase);

    int32_t tutorialIndex = 0;
    int32_t step = 0;
    glm::vec3 dragPos{0.0f};
    bool isRotateDrag = false;
    float cueAngle = 0.0f;
    float targetAngle = 0.0f;
    Transform* cueTrans = nullptr;
    bool isPointDown = false;
    ZELQ::Billard* whiteBillard = nullptr;
    /// The pause flag of the level controller is ours to clear.
    bool holdsGame = false;
    float hintTime = 0.0f;
    Tween powerTween;
};
