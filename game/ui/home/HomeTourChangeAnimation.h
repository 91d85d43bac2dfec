// The tour strip under the level button: the current tour's picture, name and progress bar with
// its reward box. A level won advances the bar; a finished tour hands its box to the reward
// presentation and, after the claim, plays the change to the next tour over a dark backdrop. It
// remembers (in the progress store) the level it stands at, so a finished tour pays exactly once
// even if the game closes between the win and the home screen.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TourData.h"

struct LevelData;
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class RewardPaoPao;
class Scene;
class Text;
class Transform;

class HomeTourChangeAnimation : public Component {
public:
    /// The store key of the level the display stands at.
    static constexpr const char* levelKey = "TourShowLevel";
    static constexpr const char* ChapterClip = "HomeChapterAnimation";

    CanvasGroup* canvasGroup = nullptr;
    /// The backdrop of the tour change (and of the bar's advance).
    CanvasGroup* bgCanvasGroup = nullptr;
    Animator* anim = nullptr;
    /// Where the tour block plays its change: over the backdrop.
    Transform* tourShowParent = nullptr;
    /// The animated tour block.
    Transform* tourAnimTrans = nullptr;
    /// Effect points: where the flying light lands, the light, and the burst there.
    Transform* tourFlyTrans = nullptr;
    Transform* effFlyTrans = nullptr;
    Transform* effTourRecieveTrans = nullptr;
    Image* currentImage = nullptr;
    Text* currentNameText = nullptr;
    Image* currentSlider = nullptr;
    Text* currentProgText = nullptr;
    Image* nextImage = nullptr;
    Text* nextNameText = nullptr;
    Text* nextProgText = nullptr;
    Transform* currentTrans = nullptr;
    Transform* nextTrans = nullptr;
    RewardPaoPao* rewardPaoPao = nullptr;
    /// The tour reward box.
    RectTransform* boxTrans = nullptr;
    bool isPaoPaoShow = false;
    TourData tourData;
    int32_t levelId = 0;
    EventRewardData rewardData;
    bool isAnimationed = false;

    /// Once: the level and tour the display stands at, and the tour's reward package.
    void Init();
    /// The display at its remembered level: bar, labels, box; the change pose reset.
    void TourInit();
    /// Advances the bar to `levelData` when it is ahead; the callback says whether the tour is done.
    void ChangeProgress(const ::LevelData& levelData, std::function<void(bool)> callback);
    /// Plays the change to the tour of the level the display stands at.
    void ChangeTour(std::function<void()> callback);
    /// Grants the tour's reward package (through the progress store).
    void TourRewardGet();
    /// The box's tap: the bubble with the tour's rewards.
    void OnBoxClick();
    const EventRewardData& GetTourRewardData() const { return rewardData; }
    int32_t GetTourRewardId() const { return rewardData.RewardId; }
    RectTransform* BoxTrans() const { return boxTrans; }

    /// The strip under `parent` (the home panel) and its backdrop over `overlayParent`.
    static HomeTourChangeAnimation* Build(Scene& scene, Transform& parent, Transform& overlayParent);

private:
    void writeCurrent();
    float ratio() const;
    std::string progText(const TourData& tour, int32_t level) const;
    bool inited = false;
};
