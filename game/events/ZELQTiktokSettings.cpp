/*
 * Loads the attribution settings from their packaged JSON asset and maps two keys onto the record,
 * giving an empty optional when the asset is missing or does not parse.
 */
#include "game/events/ZELQTiktokSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

const JsonMapping<ZELQTiktokSettings>& ZELQTiktokSettingsJson() {
    // Built on the first call and shared by reference afterwards.
    static const auto mapping = JsonMapping<ZELQTiktokSettings>()
                                    .Member("tiktokAndroidAppId", &ZELQTiktokSettings::tiktokAndroidAppId)
                                    .Member("tiktokIOSAppId", &ZELQTiktokSettings::tiktokIOSAppId);
    return mapping;
}

std::optional<ZELQTiktokSettings> ZELQTiktokSettings::Load() {
    auto json = Resources::LoadJson(assetPath);
    if (!json) return std::nullopt;
    ZELQTiktokSettings settings;
    std::string error;
    if (!JsonRecord::Parse(*json, settings, &error)) {
        Log::Error("{} unreadable: {}", assetPath, error);
        return std::nullopt;
    }
    return settings;
}
