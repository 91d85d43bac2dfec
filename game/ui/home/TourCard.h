// One card of the tour list (a loop-list cell): the tour's picture, number and name, its state
// against the current level (finished with a tick, current with its progress, ahead greyed with a
// lock) and its reward box, whose tap shows what the tour pays (a locked one shakes its lock).
#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "game/progress/TourData.h"
#include "game/ui/loopview/UILoopViewCell.h"
#include "game/ui/loopview/UILoopViewCellSource.h"

class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;

class TourCard : public UILoopViewCell {
public:
    /// Card length along the list and the gap after it.
    static constexpr float height = 400.0f;
    static constexpr float gap = 40.0f;

    TourData data;
    CanvasGroup* animGroup = nullptr;
    /// The tour's picture (the catalogue's when it has one, else a drawn table); "_Grey" 0 greys it.
    Image* icon = nullptr;
    Text* numberText = nullptr;
    Text* nameText = nullptr;
    GameObject* completeGo = nullptr;
    GameObject* lockGo = nullptr;
    /// The progress bar's fill and its "done/levels" label.
    Image* progressSlider = nullptr;
    Text* progressText = nullptr;
    Button* box = nullptr;
    Image* boxImage = nullptr;
    std::function<void(TourCard&)> paoPaoShowAction;

    const TourData& Data() const { return data; }
    Transform* BoxTrans() const;
    void Init(const TourData& tourData);
    void Clear();
    /// Pops the card in after `delay` seconds.
    void Show(float delay);
    void UpdateStatus(int32_t currentLevel);
    void OnBoxClick();
    void SetPaoPaoClick(std::function<void(TourCard&)> callback) { paoPaoShowAction = std::move(callback); }

    /// The card's template for the list (its name is the reuse identifier).
    static UILoopViewCellTemplate Template();
};
