// The queue of pocketing celebrations (multi-ball, combo, cushion, in-row): they play one at a
// time, 1.1 s each, in the order earned; each carries the special level it was earned at (its
// place in the shot), which picks its sound. The in-row celebration follows the queued ones and
// shows the run's length. Ticked every frame by the effect manager.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

class GameObject;
class SpriteRenderer;
struct Sprite;

class PocketEffect {
public:
    static constexpr const char* Multi = "pocket_multi";
    static constexpr const char* Combo = "pocket_combo";
    static constexpr const char* Cushion = "pocket_cushion";
    static constexpr const char* InRow = "pocket_inrow";
    /// Seconds a celebration stays shown.
    static constexpr float ShowSeconds = 1.1f;

    /// The celebration visuals by name; scene content, any may be unset.
    std::map<std::string, GameObject*> effectPlayerDic;
    /// The picture showing the run's length, and the digit pictures by value (0..9).
    SpriteRenderer* inRowSprite = nullptr;
    std::vector<std::shared_ptr<Sprite>> numberSpriteLst;
    /// Where the run length comes from (the rules' in-row count).
    std::function<int32_t()> currentInRow;

    /// Hides every celebration, empties the queue, nothing shown.
    void Init();
    /// Queues celebration `name` at the current special level, then raises the level.
    void Play(const std::string& name);
    /// The in-row celebration is due after the queued ones.
    void PlayInRow() { needInRow = true; }
    void ResetSpecialLevel() { specialLevel = 0; }
    /// One frame of `deltaTime` seconds.
    void Update(float deltaTime);

    /// The celebration on show, or empty.
    const std::string& CurrentShow() const { return currentShow; }
    int32_t SpecialLevel() const { return specialLevel; }
    /// The digit the in-row picture shows (0 when none yet).
    int32_t InRowDigit() const { return inRowDigit; }
    bool InRowDigitShown() const { return inRowDigitShown; }
    bool Idle() const { return currentShow.empty() && playQueue.empty() && !needInRow; }

private:
    void show(const std::string& name, bool shown);

    std::queue<std::pair<std::string, int32_t>> playQueue;
    bool needInRow = false;
    std::string currentShow;
    float currentSpend = 0.0f;
    int32_t specialLevel = 0;
    int32_t inRowDigit = 0;
    bool inRowDigitShown = false;
};
