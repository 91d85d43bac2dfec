#include "game/events/ABTestUtils.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

void ABTestUtils::SingletonStarted() {
    int32_t number;
    if (!PlayerPrefs::HasKey(variantKey)) {
        // Only A and B are drawn; C stays for a later test.
        std::random_device seed;
        std::mt19937 random(seed());
        number = std::uniform_int_distribution<int32_t>(0, 1)(random);
        // The store writes through, so the variant is on disk before anything reads it.
        PlayerPrefs::SetInt(variantKey, number);
    } else {
        number = PlayerPrefs::GetInt(variantKey, 0);
    }
    if (number < 0 || number > 2) {
        Log::Warning("Stored A/B variant {} unknown; using A", number);
        number = 0;
    }
    _variant = static_cast<Variant>(number);
    variantName = std::string(1, static_cast<char>('A' + number));
}
