/*
 * Plays a level from code in a headless application, one shot at a time. A Start call resets the
 * stored state and the random source, builds the game and runs it to the player's first turn. Play
 * then checks a shot, applies its props, sets the cue, starts the step and runs frames until the
 * game has judged the shot, gathering contacts on the way. Report describes the table and the game
 * as they stand at the time of the call. The game's managers are reached through their Instance()
 * functions, so Start must have succeeded before Play or Report is called.
 */
#include "game/level/ShotPlayer.h"

#include <chrono>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameMain.h"
#include "game/PageState.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/events/ABTestUtils.h"
#include "game/level/GameManager.h"
#include "game/level/GameRandom.h"
#include "game/level/LevelCue.h"
#include "game/level/LevelData.h"
#include "game/level/LevelStep.h"
#include "game/level/PropManager.h"
#include "game/physics/BillardState.h"
#include "game/progress/ApplicationModel.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"

namespace {

const char* StateName(GameState s) {
    switch (s) {
        case GameState::Init:
            return "Init";
        case GameState::Player:
            return "Player";
        case GameState::Moving:
            return "Moving";
        case GameState::Animation:
            return "Animation";
    }
    // Reached only for a value outside the listed states.
    return "Init";
}

const char* TypeName(ZELQ::BillardNormalType t) {
    switch (t) {
        case ZELQ::BillardNormalType::Cue:
            return "Cue";
        case ZELQ::BillardNormalType::Goal:
            return "Goal";
        case ZELQ::BillardNormalType::Obstacle:
            return "Obstacle";
    }
    return "Cue";
}

// The cue ball goes first under the number 0 and is listed even when it is pocketed. Other balls
// are listed only while they are on the table, each as its x and z.
std::vector<ShotPlayer::Spot> spots(const ZELQ::BillardController& balls) {
    std::vector<ShotPlayer::Spot> out;
    const ZELQ::Billard* white = balls.GetWhitBillard();
    if (white) {
        const glm::vec3 p = white->transform().position();
        out.push_back({0, {p.x, p.z}});
    }
    for (const ZELQ::Billard* b : balls.GetAllBillards()) {
        // The cue ball is skipped because it was added above and would otherwise appear twice.
        if (b == white || b->PhysicsState() == ZELQ::BillardState::pocketed) continue;
        const glm::vec3 p = b->transform().position();
        out.push_back({b->Number(), {p.x, p.z}});
    }
    return out;
}

}  // namespace

ShotPlayer::ShotPlayer() = default;

// Tears the game down in the destructor's body, while the other members still exist.
ShotPlayer::~ShotPlayer() { application.reset(); }

// Dereferences without a test, so it may be called only once a GameManager is known to exist. open
// checks that before its first use, and WaitForTurn through AttemptOver.
GameManager& ShotPlayer::game() const { return *GameManager::Instance(); }

// Works on ApplicationModel alone, so it can run before an application exists. The loop relies on
// Tutorial2StepNext moving Tutorial2 forward to come to its end.
void ShotPlayer::FinishTutorials() {
    ApplicationModel::Tutorial1Finish();
    ApplicationModel::Tutorial1StepReach(3);
    while (ApplicationModel::Tutorial2 < static_cast<int32_t>(ApplicationModel::tutorial2LevelLst.size()))
        ApplicationModel::Tutorial2StepNext();
    for (int32_t id : {LevelStep::PropHold, LevelStep::PropAim, LevelStep::PropBack})
        ApplicationModel::FinishPropTutorial(id);
}

bool ShotPlayer::Start(int32_t levelId, int32_t skinId, std::string& error) {
    return open(skinId, levelId, nullptr, error);
}

bool ShotPlayer::Start(const LevelData& data, std::string& error, int32_t skinId) {
    return open(skinId, data.id, &data, error);
}

// Both Start calls end here; a null data means that the level is loaded by its id. On failure the
// error is set and false is returned, and the half-built application stays until the next attempt
// or the destructor.
bool ShotPlayer::open(int32_t skinId, int32_t levelId, const LevelData* data, std::string& error) {
    level = levelId;
    // Every attempt starts from the same random state, so a shot list replays exactly.
    GameRandom::Seed(seed);
    // The order matters: the preferences are switched to a store in memory before Reload, so the
    // attempt does not start from saved progress. The hooks of an earlier attempt are dropped so
    // that no call goes to its managers, and the skin and tutorials are set last so that Reload
    // does not undo them.
    PlayerPrefs::Open(":memory:");
    ApplicationModel::hooks = {};
    ApplicationModel::Reload();
    // Each attempt runs in its own application; the variant singleton wakes again in it.
    ABTestUtils::ResetSingletonState();
    if (skinId > 0) ApplicationModel::ChangeCueSkinId(skinId);
    // Shots come from code, not the pointer: by default the player is past every tutorial.
    if (tutorialsDone) FinishTutorials();
    AppConfig config;
    config.headless = true;
    // An application left from an earlier attempt is let go here, before BuildGame sets up the new
    // managers.
    application = std::make_unique<Application>(config);
    if (!application->Open()) {
        error = "the headless runtime does not open";
        return false;
    }
    GameOptions options;
    // With a given record the game is built with level 0, and SetLevelData puts the record in
    // place below.
    options.level = data ? 0 : levelId;
    options.screens = withScreens;
    options.levelCompleteVariant = levelCompleteVariant;
    // The test for an instance is what allows game() to be used from here on.
    if (!BuildGame(*application, options) || !GameManager::Instance()) {
        error = "level " + std::to_string(levelId) + " cannot be loaded";
        return false;
    }
    // No page hosts the harness: the state reports the browser reads would go nowhere.
    if (auto* page = application->scene().FindObjectOfType<PageState>()) page->SetEnabled(false);
    if (data) game().SetLevelData(data);
    if (!WaitForTurn()) {
        error = "level " + std::to_string(levelId) + " does not start";
        return false;
    }
    return true;
}

// A missing game manager counts as over, and so does an offered revive, as no shot can follow
// without an answer to it.
bool ShotPlayer::AttemptOver() const {
    const GameManager* g = GameManager::Instance();
    return !g || g->IsGoalComplete() || g->IsFailed() || g->IsReviveOffered();
}

// The run stops at the player's turn or at the end of the attempt, so a finished game does not use
// up the whole frame limit. The second AttemptOver test tells the two apart: true means that a
// shot can be played now.
bool ShotPlayer::WaitForTurn() {
    return application->RunUntil(
               [this] {
                   if (AttemptOver()) return true;
                   const LevelCue* cue = LevelCue::Find();
                   return game().IsPlayerTime() && cue && cue->CanRotate();
               },
               maxShotFrames) &&
           !AttemptOver();
}

// Returns the first complaint, or an empty string for a shot that can be played.
std::string ShotPlayer::CheckShot(const Shot& shot) const {
    // The angle is looked at only when there is no target point, since Play ignores it otherwise.
    if (!shot.aimAt && !(std::isfinite(shot.aim) && shot.aim >= -360.0f && shot.aim <= 360.0f))
        return "aim must be an angle in degrees from -360 to 360";
    if (shot.aimAt && !(std::isfinite(shot.aimAt->x) && std::isfinite(shot.aimAt->y)))
        return "aim-at must be a table point X,Z";
    if (!(std::isfinite(shot.power) && shot.power > 0.03f && shot.power <= 1.0f))
        return "power must be above 0.03 and at most 1 (the slider does not shoot at 0.03 or less)";
    // The finite test is needed here because a NaN length would compare as not greater than 1 and
    // pass. The limit is a disc, not a square: (0.8, 0.8) has a length of about 1.13 and is
    // refused, while (0.6, 0.6) with about 0.85 passes.
    if (!(std::isfinite(shot.point.x) && std::isfinite(shot.point.y)) || glm::length(shot.point) > 1.0f)
        return "point must lie in the unit disc";
    const PropManager* props = PropManager::Instance();
    for (int32_t id : shot.props) {
        if (id != LevelStep::PropHold && id != LevelStep::PropAim && id != LevelStep::PropBack)
            return "prop " + std::to_string(id) + " is not a prop (100, 101 or 102)";
        // Also refuses props when there is no prop manager, which is why Play can use its pointer
        // untested.
        if (!props || !props->IsPropUnlock(id))
            return "prop " + std::to_string(id) + " is not unlocked at level " + std::to_string(level);
    }
    return {};
}

// False leaves a reason in error. A shot refused by CheckShot changes nothing, but after a later
// failure props may already be used and result may be partly filled.
bool ShotPlayer::Play(const Shot& shot, ShotResult& result, std::string& error) {
    error = CheckShot(shot);
    if (!error.empty()) return false;
    if (!WaitForTurn()) {
        error = "the attempt is over";
        return false;
    }
    GameManager& g = game();
    LevelCue* cue = LevelCue::Find();
    PropManager* props = PropManager::Instance();
    for (int32_t id : shot.props) {
        // The tool's player owns what it asks for.
        if (props->GetCurrentPropNumber(id) <= 0) props->AddPropNumber(id, 1, "shot_tool");
        // UseProp does not look at the count itself, so the missing prop has to be added before
        // this call.
        props->UseProp(id);
        // PropBack is the one prop after which frames are run until the next turn, so that the cue
        // is aimed only when the player can shoot again.
        if (id == LevelStep::PropBack && !WaitForTurn()) {
            error = "the attempt is over";
            return false;
        }
    }
    if (shot.aimAt)
        cue->LookAt(glm::vec3(shot.aimAt->x, 0.0f, shot.aimAt->y));
    else
        cue->SetYaw(shot.aim);
    cue->OnCuePointChange(glm::vec3(shot.point, 0.0f));

    result = {};
    // Read back from the cue, so a shot aimed at a point also reports the angle it was played
    // with.
    result.aim = cue->Yaw();
    result.power = shot.power;
    result.point = cue->Point();
    // Taken before the shot starts: a higher count later means that this shot was judged, and the
    // step count is reported as a difference.
    const int32_t judged = g.JudgedShots();
    const long steps = application->fixedStepCount();
    ZELQ::BillardController* balls = ZELQ::BillardController::Instance();
    // Taken after the props have done their work, so these are the positions the shot is really
    // played from.
    if (balls) result.before = spots(*balls);
    // The balls' contact lists are cleared when the next turn is handed over, so they are read
    // frame by frame while the balls move.
    std::vector<size_t> seen;
    // seen[i] is how many hits of ball i are already copied. If its list has 2 entries in one
    // frame and 3 in the next, the first pass copies entries 0 and 1 and the second only entry 2.
    // This needs the balls to keep their order and the lists to grow only at the end during the
    // shot.
    auto readContacts = [&] {
        if (!balls || g.State() != GameState::Moving) return;
        const auto& all = balls->GetAllBillards();
        // resize keeps the counts already there and gives only added balls a 0.
        seen.resize(all.size(), 0);
        for (size_t i = 0; i < all.size(); ++i) {
            const ZELQ::Billard* b = all[i];
            const auto& hits = b->GetHitLst();
            const glm::vec3 p = b->transform().position();
            for (size_t k = seen[i]; k < hits.size(); ++k) {
                // A hit on something without a Billard component is recorded as -1. The position
                // is the ball's place in the frame when the hit is read, not the exact point of
                // contact.
                const ZELQ::Billard* other = hits[k] ? hits[k]->GetComponent<ZELQ::Billard>() : nullptr;
                result.contacts.push_back({b->Number(), other ? other->Number() : -1, {p.x, p.z}});
            }
            seen[i] = hits.size();
        }
    };
    const auto begin = std::chrono::steady_clock::now();
    g.StepStart(shot.power);
    const bool done = application->RunUntil(
        [&] {
            // Read before the test, so the contacts are gathered even in the call that ends the
            // run.
            readContacts();
            return g.JudgedShots() > judged;
        },
        maxShotFrames);
    const auto end = std::chrono::steady_clock::now();
    result.steps = application->fixedStepCount() - steps;
    result.wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
    // On a timeout the aim, contacts, steps and time are filled in, but the pocketed list stays
    // empty.
    if (!done) {
        error = "the shot did not come to rest within 60 s";
        return false;
    }
    for (const GameManager::PocketRecord& r : g.ShotPocketLst()) {
        // A ball that went down but is no longer pocketed by now, or whose pointer is null, is
        // reported as not legal.
        const bool stillDown = r.billard && r.billard->PhysicsState() == ZELQ::BillardState::pocketed;
        const PocketTrigger* pocket =
            g.CurrentTable() ? g.CurrentTable()->GetPocketById(r.pocketId) : nullptr;
        // A pocket that cannot be found gives the position (0, 0).
        const glm::vec3 at = pocket ? pocket->position() : glm::vec3(0.0f);
        result.pocketed.push_back({r.number, r.pocketId, stillDown, {at.x, at.z}});
    }
    return true;
}

// Covers less than ShotResult holds: the contacts and the positions before the shot are left out.
// It needs a live game manager, because game() does not test for one.
nlohmann::json ShotPlayer::Report(const std::vector<ShotResult>& shots) const {
    using nlohmann::json;
    json out;
    out["level"] = level;
    json shotList = json::array();
    for (const ShotResult& s : shots) {
        json pocketed = json::array();
        for (const Pocketed& p : s.pocketed)
            pocketed.push_back({{"number", p.number}, {"pocket", p.pocket}, {"legal", p.legal}});
        // A braced list of name and value pairs becomes a JSON object, while the two bare numbers
        // of the point become an array.
        shotList.push_back({{"aim", s.aim},
                            {"power", s.power},
                            {"point", {s.point.x, s.point.y}},
                            {"steps", s.steps},
                            {"wallMs", s.wallMs},
                            {"pocketed", pocketed}});
    }
    out["shots"] = shotList;
    json balls = json::array();
    // Without a ball controller the list stays empty. Unlike spots, this one includes pocketed
    // balls and marks them.
    if (const ZELQ::BillardController* bc = ZELQ::BillardController::Instance()) {
        for (const ZELQ::Billard* b : bc->GetAllBillards()) {
            const glm::vec3 p = b->transform().position();
            balls.push_back({{"number", b->Number()},
                             {"type", TypeName(b->NormalType())},
                             {"position", {p.x, p.y, p.z}},
                             {"pocketed", b->PhysicsState() == ZELQ::BillardState::pocketed}});
        }
    }
    out["balls"] = balls;
    const GameManager& g = game();
    out["cueRest"] = g.CueRest();
    out["goalComplete"] = g.GoalComplete();
    out["goalNumber"] = g.GoalNumber();
    out["won"] = g.IsGoalComplete();
    out["revive"] = g.IsReviveOffered();
    out["failed"] = g.IsFailed();
    out["state"] = StateName(g.State());
    return out;
}
