// Settings of the attribution SDK: the app ids it starts with. Packaged at
// "TiktokBusiness/TiktokSettings"; the shipped file holds a placeholder id.
#pragma once

#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"

class ZELQTiktokSettings {
public:
    static constexpr const char* assetPath = "TiktokBusiness/TiktokSettings";

    std::string tiktokAndroidAppId;
    std::string tiktokIOSAppId;

    const std::string& TiktokAndroidAppId() const { return tiktokAndroidAppId; }
    const std::string& TiktokIOSAppId() const { return tiktokIOSAppId; }

    /// The packaged settings; nothing when the asset is missing or unreadable (logged).
    static std::optional<ZELQTiktokSettings> Load();
};

const JsonMapping<ZELQTiktokSettings>& ZELQTiktokSettingsJson();
inline void from_json(const nlohmann::json& j, ZELQTiktokSettings& r) {
    ZELQTiktokSettingsJson().Apply(j, r);
}
