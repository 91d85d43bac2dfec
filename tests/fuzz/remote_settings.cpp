// A remote settings document: refused unless it is an object of scalars, and every value read as
// each type the game asks for.
#include "engine/storage/JsonRecord.h"
#include "game/events/RemoteConfigController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application& app = Fuzz::App();
    static RemoteConfigController* controller =
        app.scene().CreateObject("RemoteConfig")->AddComponent<RemoteConfigController>();
    nlohmann::json doc = JsonRecord::ParseDocument(Fuzz::Text(data, size));
    if (doc.is_discarded() || !RemoteConfigService::IsScalarObject(doc)) return 0;
    controller->Service().SetDefaults(doc);
    for (const auto& item : doc.items()) {
        controller->GetValue<std::string>(item.key());
        controller->GetValue<int32_t>(item.key());
        controller->GetValue<bool>(item.key());
        controller->GetValue<float>(item.key());
        controller->GetValue<double>(item.key());
    }
    return 0;
}
