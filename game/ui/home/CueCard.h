// One cue skin card of the cue tab: the grade letter on its badge, the cue's picture, a frame when
// selected, the lock with its reason on a skin not yet earned, and under it the in-use mark or the
// use button; a badge marks a skin new until the card is first selected.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/cue/CueSkinData.h"

class Button;
class Image;
class Scene;
class Text;
class Transform;

class CueCard : public Component {
public:
    static constexpr float width = 280.0f;
    static constexpr float height = 420.0f;

    CueSkinData skinData;
    Image* levelBgImage = nullptr;
    Image* levelImage = nullptr;
    Text* levelText = nullptr;
    Image* icon = nullptr;
    GameObject* selectGo = nullptr;
    /// Child 0 the tour lock (its child 0 the reason), child 1 the other lock.
    GameObject* lockedGo = nullptr;
    Text* lockText = nullptr;
    /// Child 0 the in-use mark, child 1 the use button.
    GameObject* bottomGo = nullptr;
    GameObject* inUseGo = nullptr;
    Button* useBtn = nullptr;
    Transform* tipsTrans = nullptr;
    bool isSelected = false;
    bool isMarked = false;

    /// "B", "A", "S" for grades 0, 1, 2; empty otherwise.
    static std::string GradeLetter(int32_t grade);
    /// Whether the skin may be used: the basic skins, a skin won as a reward, or one of a tour
    /// already passed.
    static bool IsAvailable(const CueSkinData& data);

    void Init(const CueSkinData& data);
    void Select(int32_t selectedId);
    void Use(int32_t usedId);
    void UpdateStatus();
    void AddListener(std::function<void()> action);
    /// Raises the current-cue-skin change with this card's id.
    void OnUseBtnClick();

    static CueCard* Build(Scene& scene, Transform& parent);

private:
    Button* button = nullptr;
};
