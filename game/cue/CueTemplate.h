// Builds the aiming object and the three shot controls into a scene, and wires them through the
// shot channels (named below, found in EventChannelAssets): the hit point and the wheel feed the
// cue controller, the power slider pulls the cue back and shoots through the level controller.
// BuildGame calls Build once and BuildControls once under the interface canvas; the in-game
// display takes the controls over when it exists.
#pragma once

class Button;
class CueController;
class DragHitPoint;
class DragRotate;
class GameObject;
class PowerSlider;
class Scene;
class Transform;

/// The shot controls made by CueTemplate::BuildControls.
struct ShotControls {
    GameObject* root = nullptr;
    PowerSlider* powerSlider = nullptr;
    DragRotate* dragRotate = nullptr;
    DragHitPoint* dragHitPoint = nullptr;
    /// The hit-point panel (the hit-point control's grandparent), hidden until its button opens it.
    GameObject* hitPointPanel = nullptr;
    Button* hitPointButton = nullptr;
};

class CueTemplate {
public:
    /// Channel names: the hit point (3-vector), the wheel (float), the power (float).
    static constexpr const char* CuePointChange = "CuePointChange";
    static constexpr const char* CueRotate = "CueRotate";
    /// Whole notches of the wheel (int) while the precise aim is on.
    static constexpr const char* CueRotateNotch = "CueRotateNotch";
    static constexpr const char* PowerValueChange = "PowerValueChange";

    /// The aiming object "CueController" (hidden until a turn): the cue skin holder, the three
    /// guide lines and the ghost-ball ring; listens to the shot channels. Also makes the skin
    /// store when the scene has none.
    static CueController* Build(Scene& scene);
    /// The power slider (left edge), the fine-rotation wheel (bottom centre) and the hit-point
    /// button with its panel (bottom right), under `canvasRoot`.
    static ShotControls BuildControls(Scene& scene, Transform& canvasRoot);
};
