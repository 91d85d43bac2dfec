// shot --level N (--aim DEG | --aim-at X,Z) --power P [--point X,Y] [--skin ID] [--props 100,101]
// [--json], or --shots FILE: plays shots of one attempt headless through the level controller,
// as the power slider does, and prints what happened. Exit status 2 for a level that does not
// load or a shot that is refused.
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/ShotPlayer.h"

namespace {

// An empty string means the option was not given. ShotFromOptions and Shoot rely on this to tell a
// missing option from one with a value, so these fields stay text until they are parsed.
struct ShotOptions {
    int level = 0;
    std::string aim;
    std::string aimAt;
    std::string power;
    std::string point;
    std::string props;
    int skin = 0;
    std::string shotsFile;
    bool json = false;
};

// Succeeds when the whole text is one number, with spaces around it allowed: "1.5 " passes, while
// "1.5x" and an empty text fail.
bool ParseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    // The stream is tested before trailing spaces are skipped, because skipping them at the end of
    // the text can itself set the fail state.
    return in && (in >> std::ws).eof();
}

// Splits at the first comma. "1,2,3" is refused, since the second half "2,3" is not one number.
// out.x may already be written when the second half fails.
bool ParsePair(const std::string& text, glm::vec2& out) {
    const auto comma = text.find(',');
    return comma != std::string::npos && ParseFloat(text.substr(0, comma), out.x) &&
           ParseFloat(text.substr(comma + 1), out.y);
}

// Reads each id as a float and keeps it if casting to an integer and back changes nothing: "100"
// and "1e2" both give 100, while "100.5" is cut to 100, differs and is refused. An empty item, as
// in "100,,101", fails in ParseFloat.
bool ParseProps(const std::string& text, std::vector<int32_t>& out) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        float v = 0.0f;
        if (!ParseFloat(item, v) || v != static_cast<float>(static_cast<int32_t>(v))) return false;
        out.push_back(static_cast<int32_t>(v));
    }
    return true;
}

// Writes to stderr, so stdout carries nothing but the report, and answers the status that callers
// return directly.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "shot: %s\n", why.c_str());
    return 2;
}

// One shot from the command line's options.
bool ShotFromOptions(const ShotOptions& o, ShotPlayer::Shot& shot, std::string& error) {
    // The two tests are equal both when neither option is given and when both are, so one
    // comparison refuses both cases. The comma operator sets the error and then answers false.
    if (o.aim.empty() == o.aimAt.empty())
        return error = "give exactly one of --aim DEG and --aim-at X,Z", false;
    if (!o.aim.empty() && !ParseFloat(o.aim, shot.aim)) return error = "--aim wants degrees", false;
    if (!o.aimAt.empty()) {
        glm::vec2 at;
        if (!ParsePair(o.aimAt, at)) return error = "--aim-at wants X,Z", false;
        shot.aimAt = at;
    }
    // Power has no default and must be given, while point and props keep the values of a new Shot
    // when left out. Just the format is checked here; Shoot passes the shot to CheckShot
    // afterwards.
    if (o.power.empty() || !ParseFloat(o.power, shot.power)) return error = "--power wants a number", false;
    if (!o.point.empty() && !ParsePair(o.point, shot.point)) return error = "--point wants X,Y", false;
    if (!o.props.empty() && !ParseProps(o.props, shot.props))
        return error = "--props wants ids like 100,101", false;
    return true;
}

// A shots file: a JSON array of {"aim" | "aimAt": [x, z], "power", "point": [x, y], "props": [..]}.
bool ShotsFromFile(const std::string& file, std::vector<ShotPlayer::Shot>& shots, std::string& error) {
    auto text = ToolSupport::ReadFile(file);
    if (!text) return error = file + " cannot be read", false;
    nlohmann::json doc = JsonRecord::ParseDocument(std::string(text->begin(), text->end()));
    if (!doc.is_array()) return error = file + " is not a JSON array of shots", false;
    // Stops at the first bad entry, with the shots before it already in the list; the caller must
    // drop them on failure, as Shoot does.
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& s = doc[i];
        // Shots are counted from 1 in messages, as in the printed report, so doc[0] is "shot 1".
        const std::string where = file + " shot " + std::to_string(i + 1) + ": ";
        ShotPlayer::Shot shot;
        // Checks the type before get, which would throw on a string or null instead of giving a
        // message that names the shot.
        auto number = [&](const nlohmann::json& v, float& out) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        };
        auto pair = [&](const nlohmann::json& v, glm::vec2& out) {
            return v.is_array() && v.size() == 2 && number(v[0], out.x) && number(v[1], out.y);
        };
        if (!s.is_object()) return error = where + "not an object", false;
        const bool hasAim = s.contains("aim"), hasAimAt = s.contains("aimAt");
        // Same rule as on the command line: equal flags mean that neither or both keys are
        // present.
        if (hasAim == hasAimAt) return error = where + "give exactly one of aim and aimAt", false;
        if (hasAim && !number(s["aim"], shot.aim)) return error = where + "aim wants degrees", false;
        if (hasAimAt) {
            glm::vec2 at;
            if (!pair(s["aimAt"], at)) return error = where + "aimAt wants [x, z]", false;
            shot.aimAt = at;
        }
        if (!s.contains("power") || !number(s["power"], shot.power))
            return error = where + "power wants a number", false;
        if (s.contains("point") && !pair(s["point"], shot.point))
            return error = where + "point wants [x, y]", false;
        if (s.contains("props")) {
            if (!s["props"].is_array()) return error = where + "props wants a list of ids", false;
            for (const auto& id : s["props"]) {
                // A value stored as a float is refused here even when it is whole, whereas
                // ParseProps accepts "100.0".
                if (!id.is_number_integer()) return error = where + "props wants a list of ids", false;
                shot.props.push_back(id.get<int32_t>());
            }
        }
        shots.push_back(shot);
    }
    // An empty array passes the loop untouched, so it is refused here; Shoot then has at least one
    // shot to play.
    if (shots.empty()) return error = file + " holds no shot", false;
    return true;
}

// Formats the same report that JSON mode dumps. The keys and types must match what
// ShotPlayer::Report writes: get throws on a wrong type, and reading a missing key of a const
// object is not allowed.
void PrintText(const nlohmann::json& report) {
    std::printf("level %d\n", report["level"].get<int>());
    int n = 0;
    for (const auto& s : report["shots"]) {
        std::printf("shot %d: aim %.2f power %.3f point (%.2f, %.2f): %ld steps, %.1f ms\n", ++n,
                    s["aim"].get<double>(), s["power"].get<double>(), s["point"][0].get<double>(),
                    s["point"][1].get<double>(), s["steps"].get<long>(), s["wallMs"].get<double>());
        for (const auto& p : s["pocketed"])
            std::printf("  ball %d in pocket %d: %s\n", p["number"].get<int>(), p["pocket"].get<int>(),
                        p["legal"].get<bool>() ? "legal" : "put back");
    }
    for (const auto& b : report["balls"]) {
        const auto& p = b["position"];
        std::printf("ball %d %s at (%.4f, %.4f, %.4f)%s\n", b["number"].get<int>(),
                    b["type"].get<std::string>().c_str(), p[0].get<double>(), p[1].get<double>(),
                    p[2].get<double>(), b["pocketed"].get<bool>() ? " pocketed" : "");
    }
    std::printf("cues left %d, goal %d of %d, won %s, revive %s, failed %s, state %s\n",
                report["cueRest"].get<int>(), report["goalComplete"].get<int>(),
                report["goalNumber"].get<int>(), report["won"].get<bool>() ? "yes" : "no",
                report["revive"].get<bool>() ? "yes" : "no", report["failed"].get<bool>() ? "yes" : "no",
                report["state"].get<std::string>().c_str());
}

// Collects the shots, starts the level, checks the whole list, plays it in order and prints one
// report. Problems before the first Play end in Refuse, so no report is printed for them.
int Shoot(const ShotOptions& o) {
    // The report is the only thing on stdout in JSON mode; the game's log would break it.
    if (o.json) Log::SetEnabled(false);
    std::vector<ShotPlayer::Shot> shots;
    std::string error;
    if (!o.shotsFile.empty()) {
        // Level and skin are not in this test because they belong to the attempt and apply to a
        // shots file too.
        if (!o.aim.empty() || !o.aimAt.empty() || !o.power.empty() || !o.point.empty() || !o.props.empty())
            return Refuse("--shots replaces --aim, --aim-at, --power, --point and --props");
        if (!ShotsFromFile(o.shotsFile, shots, error)) return Refuse(error);
    } else {
        ShotPlayer::Shot shot;
        if (!ShotFromOptions(o, shot, error)) return Refuse(error);
        shots.push_back(shot);
    }

    // One player serves the whole list, so a shot starts from the state the previous one left.
    ShotPlayer player;
    if (!player.Start(o.level, o.skin, error)) return Refuse(error);
    // The whole list is checked before anything is played, so a bad third shot is refused without
    // playing the first two.
    for (size_t i = 0; i < shots.size(); ++i) {
        const std::string why = player.CheckShot(shots[i]);
        if (!why.empty()) return Refuse("shot " + std::to_string(i + 1) + ": " + why);
    }
    std::vector<ShotPlayer::ShotResult> results;
    for (size_t i = 0; i < shots.size(); ++i) {
        ShotPlayer::ShotResult result;
        if (!player.Play(shots[i], result, error)) {
            // A failed Play has two meanings. If the attempt is over, the remaining shots are
            // dropped and the played ones are still reported; otherwise the run is refused.
            if (player.AttemptOver()) {
                // The index i equals the number of shots already played: with five shots and a
                // stop at i = 3, this prints "after shot 3; 2 shot(s) not played".
                std::fprintf(stderr, "shot: the attempt ended after shot %zu; %zu shot(s) not played\n", i,
                             shots.size() - i);
                break;
            }
            return Refuse("shot " + std::to_string(i + 1) + ": " + error);
        }
        results.push_back(result);
    }
    // Covers the shots that were played. The status is 0 whether or not the level was won; the
    // outcome is in the report.
    nlohmann::json report = player.Report(results);
    if (o.json)
        std::printf("%s\n", report.dump().c_str());
    else
        PrintText(report);
    return 0;
}

// Constructing this static object registers the command, so nothing else here has to refer to it.
ToolCommand shot{"shot", "Play shots of one attempt headless and print what happened",
                 [](CLI::App& cmd) -> ToolCommand::Run {
                     // The options are bound by reference and filled when the command line is
                     // parsed, after this setup has returned. Shared ownership by the returned
                     // function keeps them alive until the run.
                     auto o = std::make_shared<ShotOptions>();
                     cmd.add_option("--level", o->level, "Level number")->required();
                     cmd.add_option("--aim", o->aim, "Cue heading in degrees about up, 0 along +z");
                     cmd.add_option("--aim-at", o->aimAt, "Aim at the table point X,Z");
                     cmd.add_option("--power", o->power, "Power above 0.03, at most 1");
                     cmd.add_option("--point", o->point, "Hit point X,Y in the unit disc (default 0,0)");
                     cmd.add_option("--skin", o->skin, "Cue skin id");
                     cmd.add_option("--props", o->props, "Props to use on the shot, e.g. 100,101");
                     cmd.add_option("--shots", o->shotsFile,
                                    "JSON file with a list of shots played in one attempt");
                     cmd.add_flag("--json", o->json, "Print one JSON object");
                     return [o] { return Shoot(*o); };
                 }};

}  // namespace
