/*
 * Reads the ad configuration from JSON and answers questions about it. Parse checks the top level
 * and passes each network's part to readNetwork, which uses readUnits and readNumber; the first
 * error ends the parse and its text goes up through the error argument. Absent keys keep the
 * defaults of the structs. NetworkForDay and InterProtectSeconds work later on the stored values
 * and fall back to a default instead of failing.
 */
#include "game/ads/AdConfig.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;

// An absent list is fine and leaves out as it was. When an entry is not text, the ids before it
// have already been added.
bool readUnits(const Json& j, const char* key, std::vector<std::string>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& list = j[key];
    if (!list.is_array()) {
        error = std::string(key) + " is not a list of unit ids";
        return false;
    }
    for (const Json& id : list) {
        if (!id.is_string()) {
            error = std::string(key) + " holds a unit id that is not text";
            return false;
        }
        out.push_back(id.get<std::string>());
    }
    return true;
}

bool readNumber(const Json& j, const char* key, float lo, float hi, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // A value that is not a number becomes NaN, so the finite check below refuses it along with
    // real infinities.
    const double d = v.is_number() ? v.get<double>() : std::nan("");
    if (!std::isfinite(d) || d < lo || d > hi) {
        error = "testNetwork." + std::string(key) + " must be a number in [" + std::to_string(lo) + ", " +
                std::to_string(hi) + "]";
        return false;
    }
    out = float(d);
    return true;
}

bool readNetwork(const Json& j, AdNetworkConfig& out, std::string& error) {
    if (!j.is_object()) {
        error = "a network's configuration is not an object";
        return false;
    }
    // These plain fields are lenient: a value of the wrong type is skipped and the default stays,
    // while a bad unit list or test setting fails the whole parse.
    if (j.contains("network") && j["network"].is_string()) out.network = j["network"].get<std::string>();
    if (j.contains("appId") && j["appId"].is_string()) out.appId = j["appId"].get<std::string>();
    if (j.contains("loadByDefault") && j["loadByDefault"].is_boolean())
        out.loadByDefault = j["loadByDefault"].get<bool>();
    if (j.contains("gentleLoad") && j["gentleLoad"].is_boolean())
        out.gentleLoad = j["gentleLoad"].get<bool>();
    if (!readUnits(j, "inter", out.inter, error) || !readUnits(j, "reward", out.reward, error) ||
        !readUnits(j, "banner", out.banner, error))
        return false;
    if (j.contains("testNetwork")) {
        const Json& t = j["testNetwork"];
        TestNetworkSettings& s = out.testNetwork;
        // readNumber writes floats, so the seed takes a detour through one. The upper bound
        // 16777216 is 2^24, up to which a float holds every whole number exactly; a fraction is
        // cut off, so 7.9 becomes 7.
        float seed = float(s.seed);
        if (!t.is_object() || !readNumber(t, "loadSeconds", 0.0f, 600.0f, s.loadSeconds, error) ||
            !readNumber(t, "failRate", 0.0f, 1.0f, s.failRate, error) ||
            !readNumber(t, "hangRate", 0.0f, 1.0f, s.hangRate, error) ||
            !readNumber(t, "timeoutSeconds", 0.1f, 600.0f, s.timeoutSeconds, error) ||
            !readNumber(t, "interSeconds", 0.0f, 120.0f, s.interSeconds, error) ||
            !readNumber(t, "rewardSeconds", 0.5f, 120.0f, s.rewardSeconds, error) ||
            !readNumber(t, "seed", 0.0f, 16777216.0f, seed, error)) {
            // readNumber sets its own message when it fails, so an error still empty here means
            // the value was no object. This relies on error being empty on entry.
            if (error.empty()) error = "testNetwork is not an object";
            return false;
        }
        s.seed = uint32_t(seed);
    }
    return true;
}

// "from-to" with two whole numbers; anything else is not a day range.
bool parseRange(const std::string& key, int64_t& from, int64_t& to) {
    // The search starts at the second character so that a leading minus belongs to the first
    // number: "-3-5" means -3 to 5.
    const size_t dash = key.find('-', 1);
    if (dash == std::string::npos) return false;
    const char* b = key.data();
    auto [p1, e1] = std::from_chars(b, b + dash, from);
    auto [p2, e2] = std::from_chars(b + dash + 1, b + key.size(), to);
    // Both numbers must use up their whole part of the key, so "0-6x" and "0-" are refused.
    return e1 == std::errc() && p1 == b + dash && e2 == std::errc() && p2 == b + key.size();
}

}  // namespace

bool AdConfig::Parse(const std::string& text, AdConfig& out, std::string& error) {
    // With exceptions turned off, broken text yields a discarded value, which the next check
    // catches.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Clears what an earlier parse left. After a later failure out holds the parts read so far, so
    // use it only when Parse returns true.
    out = AdConfig{};
    if (j.contains("appInfo")) {
        if (!j["appInfo"].is_object()) {
            error = "appInfo is not an object";
            return false;
        }
        out.appInfo = j["appInfo"];
    }
    if (j.contains("networkSchedule")) {
        if (!j["networkSchedule"].is_object()) {
            error = "networkSchedule is not an object";
            return false;
        }
        for (const auto& [key, value] : j["networkSchedule"].items()) {
            if (!value.is_string()) {
                error = "networkSchedule entry " + key + " is not a network name";
                return false;
            }
            out.networkSchedule.emplace_back(key, value.get<std::string>());
        }
    }
    if (j.contains("admob") && !readNetwork(j["admob"], out.admob, error)) return false;
    if (j.contains("max") && !readNetwork(j["max"], out.max, error)) return false;
    return true;
}

std::string AdConfig::NetworkForDay(int64_t days) const {
    std::string choice = "admob";
    // The default gets a pass of its own, so its place in the schedule does not matter.
    for (const auto& [key, value] : networkSchedule)
        if (key == "default") choice = value;
    for (const auto& [key, value] : networkSchedule) {
        int64_t from = 0, to = 0;
        // There is no break, so the last matching range wins: with "0-6" followed by "5-9", day 5
        // takes the second and day 3 the first.
        if (key != "default" && parseRange(key, from, to) && from <= days && days <= to) choice = value;
    }
    return choice;
}

int32_t AdConfig::InterProtectSeconds() const {
    auto it = appInfo.find("interAdProtectTime");
    if (it == appInfo.end() || !it->is_number()) return 0;
    const double s = it->get<double>();
    if (!std::isfinite(s) || s <= 0.0) return 0;
    // Casting a double beyond the int32 range is undefined, so large values are capped first.
    // Fractions are cut off: 0.9 gives 0.
    return s >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                            : int32_t(s);
}
