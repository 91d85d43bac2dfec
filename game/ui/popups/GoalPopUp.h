// The shared body of the pre-level popup and the fail popup: the level title, the goal
// description (goal-type badge and text), the goal-pocket marker, the difficulty markers and the
// no-life marker, all rebuilt from the current level of GameManager each time the popup opens.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

struct LevelData;
class RectTransform;
class Scene;
class Text;
class Transform;

class GoalPopUp : public UIBase {
public:
    /// The popup panel; it scales in on entering.
    Transform* bgTrans = nullptr;
    Text* levelText = nullptr;
    /// Child 0: the goal-type badge (its child 0 the goal ball of a Target level), child 1: the text.
    Transform* billardTypeTrans = nullptr;
    /// Shown for levels with a designated goal pocket.
    Transform* pocketTypeTrans = nullptr;
    /// One format per goal type; "{0}" becomes the number of goal balls.
    std::array<std::string, 3> goalStrs{"Pocket {0} balls", "Pocket {0} balls in order", "Pocket {0} balls"};
    GameObject* hGo = nullptr;
    GameObject* vhGo = nullptr;
    /// Shown when no life can be spent.
    GameObject* heartGo = nullptr;
    const ::LevelData* levelData = nullptr;

    void OnEnter() override;
    /// Back on top (the life popup closed): the no-life marker follows the lives.
    void OnResume() override;
    /// The standard scale-out, then hidden.
    void OnExit() override;

    /// The goal sentence of `data`: the format of its goal type with the goal-ball count.
    std::string GoalText(const ::LevelData& data) const;
    /// Number of goal balls the level's goal sequence holds.
    static int GoalBallCount(const ::LevelData& data);
    /// Neither unlimited lives nor a life to spend (the lives are refreshed first).
    static bool NoLifeToSpend();

protected:
    /// Builds the common look under a new root; the subclass adds its buttons to `bgTrans`.
    template <class T>
    static T* BuildBody(Scene& scene, Transform& canvas, const char* name, const char* title);

private:
    /// Room of the goal-pocket row, canvas units: without the row the panel closes up by it.
    static constexpr float pocketRowRoom = 90.0f;

    /// Places the panel and its rows for a shown or hidden goal-pocket row.
    void layoutRows(bool pocketShown);
    /// The panel's and its children's built places, read on the first layout.
    std::vector<std::pair<RectTransform*, glm::vec2>> builtPlaces;
    glm::vec2 builtBgPlace{0.0f};
    glm::vec2 builtBgSize{0.0f};
};
