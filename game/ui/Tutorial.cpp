/*
 * Runs three tutorials over a level: turning the cue and shooting, the counters and the power bar,
 * and the props. Show picks one by index and sets up its pieces; showOverlay then holds the game
 * and places everything. Each frame Update feeds the pointer to the handler for the current step,
 * and LateUpdate lays masks, buttons and hint hands over the real interface again. The meaning of
 * step depends on the tutorial: a stage number in the first, a prop id or drag state in the third.
 * Hide ends any of them and releases the game.
 */
#include "game/ui/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/cue/PowerSlider.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/PropData.h"
#include "game/level/PropManager.h"
#include "game/physics/GamePhysics.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/InGame.h"
#include "game/ui/PropButton.h"
#include "game/ui/TutorialMask.h"

namespace {

// Signed angle in degrees about up from `from` to `to` (table plane); positive turns +z towards
// +x, the way the cue's heading grows.
float signedAngleUp(glm::vec3 from, glm::vec3 to) {
    // From +z (0, 0, 1) to +x (1, 0, 0) s is 1 and c is 0, which gives +90 degrees.
    const float s = from.z * to.x - from.x * to.z;
    const float c = from.x * to.x + from.z * to.z;
    // Both are 0 when either vector has no length in the table plane, as when the finger is
    // exactly on the centre; that counts as no turn.
    if (s == 0.0f && c == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(s, c));
}

float deltaAngle(float a, float b) {
    // Gives the shortest way round, from -180 to 180: from 350 to 10 the difference is -340, which
    // becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

void setActive(GameObject* go, bool on) {
    // Acts on a change only, so code that runs every frame can call it freely.
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Looks at the whole hierarchy, so an element that is on under a parent that is off counts as
// hidden.
bool isActive(const GameObject* go) { return go && go->activeInHierarchy(); }

RectTransform* rectOf(Component* c) { return c ? c->gameObject().GetComponent<RectTransform>() : nullptr; }

// The rectangle of a label's plate (its parent), canvas units.
bool plateRect(Text* label, Rect& out) {
    if (!label || !label->transform().parent()) return false;
    auto* plate = label->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!plate) return false;
    out = plate->canvasRect();
    return true;
}

TutorialMask* maskOf(GameObject* go) { return go ? go->GetComponent<TutorialMask>() : nullptr; }

// Moves an element (any anchors) so that its rectangle covers `r` (canvas units).
void cover(RectTransform* rect, const Rect& r) {
    if (!rect) return;
    rect->sizeDelta = r.size();
    // The canvas position is that of the pivot, so the pivot's share of the size is added to the
    // lower corner: a pivot of 0.5 lands on the centre, a pivot of 0 on the corner itself.
    rect->SetCanvasPosition(r.min() + r.size() * rect->pivot);
}

GameManager* game() { return GameManager::Instance(); }

}  // namespace

void Tutorial::Awake() {
    if (_canvasGroup) _canvasGroup->gameObject().SetActive(false);
}

void Tutorial::OnDestroy() {
    powerTween.Kill();
    // The hold must not outlive the tutorial, or the game would stay in the held state with
    // nothing left to release it.
    holdGame(false);
}

bool Tutorial::IsShown() const { return _canvasGroup && _canvasGroup->gameObject().activeSelf(); }

bool Tutorial::IsHintShown() const {
    if (!IsShown()) return false;
    if (tutorialIndex == 1) return isActive(step == 1 ? step1AnimGo : step2AnimGo);
    if (tutorialIndex == 3) return prop3Hand && isActive(&prop3Hand->gameObject());
    return false;
}

void Tutorial::holdGame(bool hold) {
    GameManager* g = game();
    // The holdsGame flag keeps the calls paired: repeated holds or releases do nothing, and a hold
    // that found no manager is not recorded, so no unmatched release follows it.
    if (hold && !holdsGame && g) {
        g->InGameStateChange(true);
        holdsGame = true;
    } else if (!hold && holdsGame) {
        if (g) g->InGameStateChange(false);
        holdsGame = false;
    }
}

void Tutorial::showOverlay() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 1.0f;
    _canvasGroup->interactable = true;
    _canvasGroup->gameObject().SetActive(true);
    holdGame(true);
    hintTime = 0.0f;
    // Placing at once puts masks and hands where they belong in the frame that shows them, without
    // waiting for LateUpdate.
    place();
}

void Tutorial::Hide() {
    // A running tween would go on writing to the power slider after the tutorial has closed.
    powerTween.Kill();
    isRotateDrag = false;
    isPointDown = false;
    if (_canvasGroup) _canvasGroup->gameObject().SetActive(false);
    holdGame(false);
}

void Tutorial::Show(int32_t index, int32_t s) {
    // The second argument depends on the index: a starting step for tutorial 1, a prop id for
    // tutorial 3, and unused for tutorial 2. An index outside 1 to 3 changes nothing.
    if (index < 1 || index > 3) return;
    tutorialIndex = index;
    if (index == 1) {
        // The store remembers how far a first launch got: a restart resumes there, and a
        // tutorial already played is not shown again.
        const int32_t reached = std::max(s, ApplicationModel::Tutorial1Step);
        // The value 3 is what finish stores. Called with s at 1 and a stored 2, reached is 2 and
        // play resumes at step 2; anything below 2 begins at step 1.
        if (reached >= 3) {
            Log::Info("Tutorial1 already played");
            return;
        }
        setActive(tutorial2Go, false);
        setActive(tutorial3Go, false);
        // Step 0 tells step2Start that step 1 has not run, so that it takes and aims the cue
        // itself.
        step = 0;
        if (reached < 2)
            step1Start();
        else
            step2Start();
        setActive(tutorial1Go, true);
        showOverlay();
    } else if (index == 2) {
        showTutorial2();
    } else {
        showTutorial3(s);
    }
}

// ---- tutorial 1 -----------------------------------------------------------------------------

void Tutorial::takeCue() {
    CueController* cue = CueController::Instance();
    cueTrans = cue ? &cue->transform() : nullptr;
    // The turn ends on the step's aim, so the shot the player is taught is the level's own.
    glm::vec3 aim{0.0f, 0.0f, 1.0f};
    if (GameManager* g = game()) {
        // The current step's target comes first, then the level data's, then straight along +z. A
        // target of nearly zero length is passed over because it gives no direction.
        if (g->levelStep && glm::length(g->levelStep->CueTarget()) > 1e-6f)
            aim = g->levelStep->CueTarget();
        else if (g->LevelData() && g->LevelData()->cueBillardData)
            aim = g->LevelData()->cueBillardData->Target();
    }
    // The heading is measured from +z towards +x, as in signedAngleUp: an aim of (1, 0, 0) gives
    // 90 degrees and (0, 0, 1) gives 0. An aim with no length in the table plane gives 0.
    targetAngle =
        glm::length(glm::vec2(aim.x, aim.z)) > 1e-6f ? glm::degrees(std::atan2(aim.x, aim.z)) : 0.0f;
}

void Tutorial::showMask(int32_t index) {
    if (!maskGroup) return;
    // The order of the children matters: place treats child 0 as the circle round the cue ball for
    // step 1 and child 1 as the hole over the power slider for step 2.
    for (int i = 0; i < maskGroup->childCount(); ++i)
        maskGroup->GetChild(i)->gameObject().SetActive(i == index);
}

void Tutorial::step1Start() {
    step = 1;
    setActive(step1Go, true);
    setActive(step2Go, false);
    takeCue();
    // The cue starts turnAngle short of the aim, so a turn in the positive direction brings it
    // there; rotateCue relies on this.
    cueAngle = targetAngle - turnAngle;
    applyCueAngle();
    isRotateDrag = false;
    if (_canvasGroup) _canvasGroup->interactable = true;
    setActive(step1AnimGo, true);
    showMask(0);
    if (tutorialSlider) setActive(&tutorialSlider->gameObject(), false);
    // Progress is noted when a step begins, not when it ends, so a restart in the middle of a step
    // begins that step again.
    ApplicationModel::Tutorial1StepReach(1);
}

void Tutorial::step2Start() {
    if (step != 1) {
        // Straight into step 2 (a resumed first launch): the cue points along the aim.
        takeCue();
        cueAngle = targetAngle;
        applyCueAngle();
    }
    step = 2;
    setActive(step2Go, true);
    setActive(step1Go, false);
    isPointDown = false;
    if (_canvasGroup) _canvasGroup->interactable = true;
    // A finger still down from the turn lets go first; that release brings the hint up.
    setActive(step2AnimGo, !Input::GetMouseButton(0));
    if (tutorialSlider) {
        // The slider is reset without notifying, so its listeners do not take this for a pull by
        // the player.
        tutorialSlider->SetValueWithoutNotify(0.0f);
        setActive(&tutorialSlider->gameObject(), true);
    }
    showMask(1);
    ApplicationModel::Tutorial1StepReach(2);
    Log::Info("Tutorial1 step 2");
}

void Tutorial::hideTutorial1() { setActive(tutorial1Go, false); }

glm::vec3 Tutorial::tablePoint(glm::vec2 screen) const {
    const Camera* camera = Camera::main();
    glm::vec3 p =
        camera ? camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)) : glm::vec3(screen.x, 0.0f, screen.y);
    // The point is brought to the cue's height, so the vectors from the cue to it are flat and
    // their angle is a pure turn about up.
    p.y = cueTrans ? cueTrans->position().y : 0.0f;
    return p;
}

ZELQ::Billard* Tutorial::cueBall() const {
    ZELQ::BillardController* b = ZELQ::BillardController::Instance();
    return b ? b->GetWhitBillard() : nullptr;
}

void Tutorial::applyCueAngle() {
    CueController* cue = CueController::Instance();
    // The transform is written only when the cue is off by more than 0.001 degrees. Update calls
    // this every frame during steps 1 and 2, so a heading set by other code is corrected here.
    if (!cue || !cueTrans) return;
    if (std::fabs(deltaAngle(cue->Yaw(), cueAngle)) > 1e-3f)
        cueTrans->SetLocalEulerAngles({0.0f, cueAngle, 0.0f});
    // Until the cue has slid in it has no lines to cast.
    if (cue->CanRotate()) cue->TutorialUpdate();
}

void Tutorial::updateStep1() {
    const glm::vec2 screen = Input::mousePosition();
    // The press point becomes the reference for the first movement, so touching the table does not
    // turn the cue by itself.
    if (Input::GetMouseButtonDown(0)) {
        isRotateDrag = true;
        dragPos = tablePoint(screen);
    }
    if (Input::GetMouseButton(0) && isRotateDrag) {
        setActive(step1AnimGo, false);
        rotateCue(screen);
        // The call above may have reached the aim and started step 2; the rest of this method
        // would then bring back the hint of step 1.
        if (step != 1) return;
    }
    if (Input::GetMouseButtonUp(0)) {
        if (isRotateDrag) {
            isRotateDrag = false;
            // The release position is applied as well, so movement since the last frame is not
            // lost, and it too may complete the step.
            rotateCue(screen);
            if (step != 1) return;
        }
        setActive(step1AnimGo, true);
        hintTime = 0.0f;
    }
}

void Tutorial::rotateCue(glm::vec2 screen) {
    const glm::vec3 p = tablePoint(screen);
    const glm::vec3 centre = cueTrans ? cueTrans->position() : glm::vec3(0.0f);
    const float turn = dragGain * signedAngleUp(dragPos - centre, p - centre);
    // The reference moves even when the turn is the wrong way. Going back 10 degrees and forward
    // 10 again therefore gains ten degrees times dragGain instead of cancelling out.
    dragPos = p;
    // Only the way towards the aim counts: the wrong way turns nothing.
    if (!(turn > 0.0f)) return;
    cueAngle += turn;
    // The heading is clamped to the aim, so a fast swipe cannot overshoot and the lesson's shot
    // leaves in exactly the target direction.
    const bool reached = cueAngle >= targetAngle;
    if (reached) cueAngle = targetAngle;
    applyCueAngle();
    if (reached) {
        isRotateDrag = false;
        step2Start();
    }
}

bool Tutorial::pressOnTutorialSlider(glm::vec2 screen) const {
    const EventSystem* events = EventSystem::current();
    if (!events || !tutorialSlider) return false;
    bool hit = false;
    // The graphic that was hit may be a part nested inside the slider, so each hit is followed up
    // through its parents until the slider itself is found.
    for (const EventSystem::Hit& h : events->RaycastAll(screen)) {
        Log::Debug("{}", h.graphic->gameObject().name());
        for (Transform* t = &h.graphic->transform(); t && !hit; t = t->parent())
            hit = t == &tutorialSlider->transform();
    }
    return hit;
}

void Tutorial::updateStep2() {
    const glm::vec2 screen = Input::mousePosition();
    // The press alone decides: a finger that lands elsewhere and slides onto the slider does not
    // count until it is pressed again.
    if (Input::GetMouseButtonDown(0)) isPointDown = pressOnTutorialSlider(screen);
    if (Input::GetMouseButton(0) && isPointDown) {
        setActive(step2AnimGo, false);
        // A return to 0 left from an earlier soft pull would otherwise fight the finger over the
        // slider's value.
        powerTween.Kill();
        if (powerSlider && tutorialSlider) powerSlider->SetValue(tutorialSlider->value());
    }
    if (!Input::GetMouseButtonUp(0)) return;
    // A release that did not begin on the slider just restarts the hint from the beginning of its
    // loop.
    if (!isPointDown) {
        setActive(step2AnimGo, true);
        hintTime = 0.0f;
        return;
    }
    isPointDown = false;
    const float value = tutorialSlider ? tutorialSlider->value() : 0.0f;
    // The comparison is strict, so a pull exactly at shootThreshold is still too soft.
    if (value > shootThreshold) {
        finish(value);
        return;
    }
    // Too soft to teach anything: back to 0, and the hint again.
    if (tutorialSlider) tutorialSlider->SetValueWithoutNotify(0.0f);
    if (powerSlider) {
        WeakRef<PowerSlider> slider(powerSlider);
        powerTween = Tween::Value(powerSlider->value(), 0.0f, 0.1f, [slider](float v) {
            if (PowerSlider* s = slider.Get()) s->SetValue(v);
        });
    }
    setActive(step2AnimGo, true);
    hintTime = 0.0f;
}

void Tutorial::finish(float value) {
    // Step stays at 2 until the closing tween ends. Clearing interactable is what makes Update
    // stop steering the cue and reading the slider in the meantime.
    if (_canvasGroup) _canvasGroup->interactable = false;
    setActive(step2AnimGo, false);
    if (tutorialSlider) setActive(&tutorialSlider->gameObject(), false);
    // Completion is stored before the shot, so leaving the level during it does not bring the
    // tutorial back.
    ApplicationModel::Tutorial1StepReach(3);
    // The shot is the level's own: the controller must see the player's turn to take it.
    holdGame(false);
    if (GameManager* g = game()) g->StepStart(value);
    powerTween.Kill();
    WeakRef<Tutorial> self(this);
    if (powerSlider) {
        // The slider jumps to the shot's value and runs back to 0 in 0.2 seconds; the end of that
        // run closes the overlay.
        powerSlider->SetValue(value);
        WeakRef<PowerSlider> slider(powerSlider);
        powerTween = Tween::Value(value, 0.0f, 0.2f, [slider](float v) {
                         if (PowerSlider* s = slider.Get()) s->SetValue(v);
                     }).OnComplete([self] {
            if (Tutorial* t = self.Get()) {
                t->step = 3;
                setActive(t->step2Go, false);
                t->Hide();
            }
        });
    } else {
        // With no slider to animate, the tutorial closes at once.
        step = 3;
        setActive(step2Go, false);
        Hide();
    }
}

// ---- tutorial 2 -----------------------------------------------------------------------------

void Tutorial::showTutorial2() {
    hideTutorial1();
    setActive(tutorial3Go, false);
    const int32_t i = ApplicationModel::Tutorial2;
    // An index past the end of the list means that no lesson is left, so the overlay is closed
    // instead of shown.
    if (i < 0 || i >= static_cast<int32_t>(ApplicationModel::tutorial2LevelLst.size())) {
        Hide();
        return;
    }
    // Index i selects the description and the button at the same position of their two lists. It
    // also picks the highlight: 0 starts on the left counter, 3 shows the power slider, and the
    // others show the right counter.
    for (size_t k = 0; k < descGoLst.size(); ++k) setActive(descGoLst[k], static_cast<int32_t>(k) == i);
    for (size_t k = 0; k < btnGoLst.size(); ++k) setActive(btnGoLst[k], static_cast<int32_t>(k) == i);
    setActive(desc0Part1, true);
    setActive(desc0Part2, false);
    setActive(mask_l_go, i == 0);
    setActive(btn_l_go, i == 0);
    setActive(mask_r_go, i != 0 && i != 3);
    setActive(btn_r_go, i != 0 && i != 3);
    setActive(mask_p_go, i == 3);
    setActive(btn_p_go, i == 3);
    setActive(tutorial2Go, true);
    showOverlay();
    Log::Info("ShowTutorial2...");
}

// The second half of lesson 0: the highlight and the text pass from the left counter to the right
// one, while the stored lesson index stays as it is.
void Tutorial::OnLevel2Step2Click() {
    setActive(mask_l_go, false);
    setActive(btn_l_go, false);
    setActive(mask_r_go, true);
    setActive(btn_r_go, true);
    setActive(desc0Part1, false);
    setActive(desc0Part2, true);
}

void Tutorial::OnTutorial2NextBtnClick() {
    ApplicationModel::Tutorial2StepNext();
    Hide();
}

// ---- tutorial 3 -----------------------------------------------------------------------------

void Tutorial::showTutorial3(int32_t propId) {
    PropManager* props = PropManager::Instance();
    // Nothing has been changed yet at this point, so a prop that cannot be used leaves the screen
    // as it was. The lists below are indexed by id minus 100, so the id has to be 100, 101 or 102.
    if (!props || !props->CanReduceProp(propId)) return;
    hideTutorial1();
    setActive(tutorial2Go, false);
    // Step carries the prop id until its button is tapped; it then becomes 2 while the cue ball is
    // to be dragged, and -1 after the drag.
    step = propId;
    PropData data;
    if (Text* line = propTextLst[size_t(propId - 100)]; line && props->TryGetPropData(propId, data))
        line->SetText("<b>" + data.Name + "</b>\n" + data.TrimDesc() +
                      "\n<color=#FACC15>Tap it to try it.</color>");
    for (int k = 0; k < 3; ++k) {
        setActive(mask_go_lst[size_t(k)], k == propId - 100);
        setActive(btn_go_lst[size_t(k)], k == propId - 100);
    }
    setActive(prop_cueMask, false);
    whiteBillard = nullptr;
    isPointDown = false;
    setActive(tutorial3Go, true);
    if (prop3Hand) setActive(&prop3Hand->gameObject(), true);
    showOverlay();
    Log::Info("ShowTutorial3...");
}

void Tutorial::OnPropBtnClick(int32_t id) {
    // Taps are ignored unless they come from the prop being taught, since step still holds its id.
    if (tutorialIndex != 3 || step != id) return;
    // The highlighted button is the prop's own: it switches the prop on as a press in the bar
    // does (in use, paid at the shot), which needs the player's turn.
    holdGame(false);
    if (id >= 100 && id <= 102)
        if (PropButton* button = propBtnLst[size_t(id - 100)]) button->OnPropBtnClick();
    // This prop has a second part: the game is held again, the highlight moves from its button at
    // index 0 to the cue ball, and Update begins to call updatePropDrag. Other props are finished
    // with the tap.
    if (id == LevelStep::PropHold) {
        holdGame(true);
        step = 2;
        setActive(mask_go_lst[0], false);
        setActive(btn_go_lst[0], false);
        setActive(prop_cueMask, true);
        whiteBillard = cueBall();
        hintTime = 0.0f;
    } else {
        Hide();
    }
    // The lesson is recorded on the tap in both branches, before the cue ball has been dragged.
    ApplicationModel::FinishPropTutorial(id);
}

void Tutorial::updatePropDrag() {
    CueController* cue = CueController::Instance();
    if (!cue || !whiteBillard) return;
    const glm::vec2 screen = Input::mousePosition();
    // The drag has to start within reach of the cue ball; a press elsewhere leaves the highlight
    // and the hand in place.
    if (Input::GetMouseButtonDown(0) && cue->IsWhiteDragRange(tablePoint(screen))) {
        cue->HoldWhiteUp();
        isPointDown = true;
        // Only the tutorial's own pieces are hidden. The overlay itself stays on, because Update
        // stops when IsShown is false and the release would then go unnoticed.
        setActive(tutorial3Go, false);
    }
    if (!isPointDown) return;
    if (Input::GetMouseButton(0)) cue->TutorialDragWhite(screen.x, screen.y);
    if (Input::GetMouseButtonUp(0)) {
        isPointDown = false;
        // The ball is put down before Hide releases the game, so play does not resume with the
        // ball still lifted.
        cue->HoldWhiteDown();
        step = -1;
        Hide();
    }
}

// ---- every frame ----------------------------------------------------------------------------

void Tutorial::Update() {
    if (!IsShown()) return;
    hintTime += Time::deltaTime();
    if (tutorialIndex == 1) {
        // The cue keeps the tutorial's heading: the turn's hand-over may set it after showing.
        const bool live = _canvasGroup && _canvasGroup->interactable;
        if ((step == 1 || step == 2) && live) applyCueAngle();
        if (step == 1)
            updateStep1();
        else if (step == 2 && live)
            updateStep2();
    } else if (tutorialIndex == 3 && step == 2) {
        updatePropDrag();
    }
}

void Tutorial::LateUpdate() {
    if (IsShown()) place();
}

void Tutorial::place() {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = Camera::main();
    if (!canvas) return;
    const float width = canvas->size().x;
    // The pinned pieces hang under the top bar and stand on the prop bar, wherever they lie.
    if (inGame && inGame->topRectRrans) {
        const Rect top = inGame->topRectRrans->canvasRect();
        // The element's top edge ends up pinGap below the bar, whatever its pivot: at a height of
        // 100 and a pivot of 0.5 its position lies 50 below that edge.
        for (RectTransform* r : topFixedRectTransLst2)
            if (r)
                r->SetCanvasPosition({width * 0.5f, top.y - pinGap - r->sizeDelta.y * (1.0f - r->pivot.y)});
    }
    if (inGame && inGame->bottomRectTrans) {
        const Rect bottom = inGame->bottomRectTrans->canvasRect();
        // The mirror case: the element's bottom edge stands propPinGap above the top of the prop
        // bar.
        for (RectTransform* r : bottomFixedRectTransLst3)
            if (r)
                r->SetCanvasPosition(
                    {width * 0.5f, bottom.y + bottom.height + propPinGap + r->sizeDelta.y * r->pivot.y});
    }
    const float R = ZELQ::GamePhysics::R();
    ZELQ::Billard* white = cueBall();
    // Without a cue ball or a camera, the middle of the canvas and 400 units per metre stand in,
    // so the masks still get usable values.
    glm::vec2 ball{width * 0.5f, canvas->size().y * 0.5f};
    float metre = 400.0f;
    if (white && camera) {
        const glm::vec3 at = white->transform().position();
        ball = canvas->WorldToCanvas(*camera, at);
        // The scale is measured by projecting a second point one unit along x and taking the
        // distance on the canvas, so holes sized in table units follow the camera's zoom.
        metre = glm::length(canvas->WorldToCanvas(*camera, at + glm::vec3(1.0f, 0.0f, 0.0f)) - ball);
    }
    Rect slider;
    const bool hasSlider = powerSlider && rectOf(powerSlider);
    if (hasSlider) slider = rectOf(powerSlider)->canvasRect();

    if (tutorialIndex == 1 && maskGroup) {
        if (maskGroup->childCount() > 0)
            if (auto* m = maskGroup->GetChild(0)->gameObject().GetComponent<TutorialMask>())
                m->SetCircle(ball, cueHoleRadius * metre);
        if (maskGroup->childCount() > 1 && hasSlider)
            if (auto* m = maskGroup->GetChild(1)->gameObject().GetComponent<TutorialMask>())
                m->SetRect(slider, 24.0f, 40.0f);
        // The overlay's slider lies exactly over the in-level one, at the column's scale.
        if (tutorialSlider && hasSlider) {
            RectTransform* own = rectOf(tutorialSlider);
            RectTransform* theirs = rectOf(powerSlider);
            const Rect local = theirs->rect();
            // The ratio of the canvas height to the slider's own height is the scale it inherits:
            // 300 on the canvas for a local 600 gives 0.5. Copying the local size and this scale
            // keeps handle and bar in proportion.
            const float scale = local.height > 0.0f ? slider.height / local.height : 1.0f;
            own->sizeDelta = local.size();
            own->transform().SetLocalScale(glm::vec3(scale));
            // The offset from the centre allows for the pivot: with a pivot of 0.5 it is zero,
            // with a pivot of 0 it is half the size down and to the left.
            own->SetCanvasPosition(slider.center() + (own->pivot - glm::vec2(0.5f)) * slider.size());
        }
    }
    if (tutorialIndex == 2 && inGame) {
        Rect r;
        if (plateRect(inGame->cueRestText, r)) {
            // The hole in the mask and the invisible button are fitted to the same plate, so the
            // tap area matches what is highlighted.
            if (auto* m = maskOf(mask_l_go)) m->SetRect(r, 16.0f, 36.0f);
            cover(btn_l_go ? btn_l_go->GetComponent<RectTransform>() : nullptr, r);
        }
        if (plateRect(inGame->completeText, r)) {
            if (auto* m = maskOf(mask_r_go)) m->SetRect(r, 16.0f, 36.0f);
            cover(btn_r_go ? btn_r_go->GetComponent<RectTransform>() : nullptr, r);
        }
        if (hasSlider) {
            if (auto* m = maskOf(mask_p_go)) m->SetRect(slider, 24.0f, 40.0f);
            cover(btn_p_go ? btn_p_go->GetComponent<RectTransform>() : nullptr, slider);
        }
    }
    if (tutorialIndex == 3) {
        // All three are placed even though showTutorial3 activates one, so each is right whichever
        // is showing.
        for (size_t k = 0; k < 3; ++k) {
            RectTransform* prop = rectOf(propBtnLst[k]);
            if (!prop) continue;
            const Rect r = prop->canvasRect();
            if (auto* m = maskOf(mask_go_lst[k])) m->SetRect(r, 14.0f, 34.0f);
            cover(btn_go_lst[k] ? btn_go_lst[k]->GetComponent<RectTransform>() : nullptr, r);
        }
        if (auto* m = maskOf(prop_cueMask)) {
            CueController* cue = CueController::Instance();
            // The hole is 2.5 times the grab radius and at least 60 units. With a rate of 2, an R
            // of 0.03 and 400 units per metre, the product is exactly 60.
            const float grab = (cue ? cue->whiteDragRate : 2.0f) * R;
            m->SetCircle(ball, std::max(grab * 2.5f * metre, 60.0f));
        }
    }
    // The remainder turns the running time into a phase from 0 up to 1, so setting hintTime to 0
    // restarts the hands at the beginning of their path.
    placeHints(std::fmod(hintTime, hintLoopSeconds) / hintLoopSeconds);
}

void Tutorial::placeHints(float phase) {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = Camera::main();
    if (!canvas) return;
    // The hands move in the middle of each loop and rest at both ends.
    const float k = std::clamp((phase - 0.15f) / 0.6f, 0.0f, 1.0f);
    // Smooths the movement so the hand starts and stops gently: a k of 0.25 gives about 0.16, and
    // 0.5 gives 0.5.
    const float ease = k * k * (3.0f - 2.0f * k);
    // The hand fades in over the first tenth of the loop and out over the last, which hides its
    // jump back to the start; at phase 0.05 it is half visible.
    auto fade = [phase](RectTransform* hand) {
        if (!hand) return;
        if (auto* g = hand->gameObject().GetComponent<CanvasGroup>())
            g->alpha = std::clamp(std::min(phase / 0.1f, (1.0f - phase) / 0.1f), 0.0f, 1.0f);
    };
    ZELQ::Billard* white = cueBall();
    if (tutorialIndex == 1 && step == 1 && step1Pointer && white && camera) {
        // An arc ahead of the cue ball, swept the way that turns the cue towards the aim.
        const glm::vec3 at = white->transform().position();
        const float radius = 0.32f;
        // The arc runs from 8 degrees behind the cue's present heading to 16 ahead of it, so it
        // moves along as the player turns.
        const float a0 = glm::radians(cueAngle - 8.0f), a1 = glm::radians(cueAngle + 16.0f);
        const float a = a0 + (a1 - a0) * ease;
        // Sine on x and cosine on z match the heading convention used in takeCue.
        const glm::vec3 p = at + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * radius;
        step1Pointer->SetCanvasPosition(canvas->WorldToCanvas(*camera, p));
        fade(step1Pointer);
    }
    if (tutorialIndex == 1 && step == 2 && step2Hand && powerSlider) {
        if (RectTransform* bar = rectOf(powerSlider)) {
            const Rect r = bar->canvasRect();
            // The hand travels from 8 to 65 percent of the bar's height.
            const glm::vec2 from{r.center().x, r.y + r.height * 0.08f},
                to{r.center().x, r.y + r.height * 0.65f};
            step2Hand->SetCanvasPosition(from + (to - from) * ease);
            fade(step2Hand);
        }
    }
    if (tutorialIndex == 3 && prop3Hand) {
        if (step >= 100 && step <= 102) {
            if (RectTransform* prop = rectOf(propBtnLst[size_t(step - 100)])) {
                // A tap from above (the bar lies at the screen's foot): down onto the button and up.
                const Rect r = prop->canvasRect();
                // One full sine per loop moves the hand 18 units either way and ends where it
                // began, so the loop repeats without a jump and needs no fade.
                const float bob = std::sin(phase * 6.2831853f) * 18.0f;
                prop3Hand->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
                prop3Hand->SetCanvasPosition({r.center().x, r.center().y + 10.0f + bob});
                if (auto* g = prop3Hand->gameObject().GetComponent<CanvasGroup>()) g->alpha = 1.0f;
            }
        } else if (step == 2 && white && camera) {
            // The tap hint turned this same hand upside down, so the drag hint has to turn it
            // back.
            prop3Hand->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            const glm::vec3 at = white->transform().position();
            // The sideways direction depends on the side the ball is on: it points towards x = 0,
            // away from the nearer side of the table.
            const glm::vec3 to = at + glm::vec3(at.x > 0.0f ? -0.25f : 0.25f, 0.0f, -0.15f);
            prop3Hand->SetCanvasPosition(canvas->WorldToCanvas(*camera, at + (to - at) * ease));
            fade(prop3Hand);
        }
    }
}
