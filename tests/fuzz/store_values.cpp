// Progress store values as another hand may have left them: lines "key=value" (an integer, a
// float or text, stored as such) and "now=SECONDS" for the wall clock. The progress record loads
// them and the life, reward and coin rules run on what it read.
#include <cstdlib>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/LifeCalculater.h"
#include "game/progress/RewardTimeManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
void Store(const std::string& key, const std::string& value) {
    char* end = nullptr;
    const long long whole = std::strtoll(value.c_str(), &end, 10);
    if (!value.empty() && *end == 0) {
        PlayerPrefs::SetInt(key, static_cast<int32_t>(whole));  // wraps as a 32-bit store would hold it
        return;
    }
    const float f = std::strtof(value.c_str(), &end);
    if (!value.empty() && *end == 0)
        PlayerPrefs::SetFloat(key, f);
    else
        PlayerPrefs::SetString(key, value);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    // A device clock anywhere from 1970 to some 30,000 years on.
    auto clock = std::make_shared<ManualClock>(0.0, 1767225600.0);
    Time::SetRealClock(clock);
    Time::SetWallClock(clock);
    PlayerPrefs::Open(":memory:");
    std::istringstream in(Fuzz::Text(data, size));
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "now") {
            const double now = std::strtod(value.c_str(), nullptr);
            if (now >= 0.0 && now <= 1e12) clock->SetUtc(now);
        } else {
            Store(key, value);
        }
    }
    ApplicationModel::hooks = {};
    ApplicationModel::Reload();
    LifeCalculater::GetSaveLifeRemaining();
    LifeCalculater::GetRewardTimeRest();
    LifeCalculater::ReduceLife();
    LifeCalculater::AddLife(1);
    LifeCalculater::AddLifeRewardEnd(3600);
    RewardTimeManager::GetStarEventRest();
    RewardTimeManager::AddDoubleStarRewardTime(1800);
    RewardTimeManager::GetDoubleStarRest();
    ApplicationModel::AddCoin(150);
    if (ApplicationModel::CanReduceCoin(50)) ApplicationModel::ReduceCoin(50);
    ApplicationModel::AddStar(3);
    ApplicationModel::AddPropNumber(101, 2);
    ApplicationModel::ReduceProp(100);
    ApplicationModel::CheckPlayDay();
    ApplicationModel::GetCurrentTourData();
    clock->Advance(86400.0 * 3);
    ApplicationModel::CheckPlayDay();
    LifeCalculater::InitLife();
    PlayerPrefs::Close();
    Time::SetRealClock(nullptr);
    Time::SetWallClock(nullptr);
    return 0;
}
