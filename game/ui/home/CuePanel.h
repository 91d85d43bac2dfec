// The cue tab of the home screen: every cue skin of the catalogue as a card in a sideways strip
// (shop skins by price, the default, tour skins by tour), the selected cue's name and its power,
// aim and spin bars, and a bobbing, turning picture of it. "Use" makes a skin the one played
// with from the next level on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/cue/CueSkinData.h"

class CanvasGroup;
class CueCard;
class Image;
class RectTransform;
class Scene;
class ScrollRect;
class Text;
class Transform;

class CuePanel : public Component {
public:
    static constexpr float cardStep = 310.0f;

    CanvasGroup* _canvasGroup = nullptr;
    RectTransform* l_bg_trans = nullptr;
    RectTransform* r_bg_trans = nullptr;
    CanvasGroup* innerGroup = nullptr;
    /// The preview; its parent is the holder that bobs.
    RectTransform* cuePoint = nullptr;
    /// Child 0 the name; child 1 the rows of power, aim and spin (each: label, bar, number).
    Transform* paramTrans = nullptr;
    Text* nameText = nullptr;
    Image* statFills[3] = {nullptr, nullptr, nullptr};
    Text* statTexts[3] = {nullptr, nullptr, nullptr};
    RectTransform* cueGroupTrans = nullptr;
    ScrollRect* strip = nullptr;
    std::vector<CueSkinData> cueSkinDatas;
    std::vector<CueCard*> cueCards;
    CueSkinData selectData;

    void Init();
    void Show();
    void Hide();
    /// A card's tap: previews it.
    void OnCueSelect(int32_t id);
    /// The current-cue-skin change: stores it, marks the card in use and previews it.
    void OnCueUseChange(int32_t id);

    static CuePanel* Build(Scene& scene, Transform& parent);

private:
    void fillStats();
    void startPreview();
    Routine turn();
    RoutineHandle turnHandle;
    /// The strip's anchored x that shows the card in use.
    float showAt = 0.0f;
};
