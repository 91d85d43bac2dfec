/*
 * Relays start-up and event calls to a plug-in object through one scene component. Init finds or
 * creates that component, stores the callback and sends "create"; the logEvent overloads all end
 * in the AttrEvent one, which sends "logEvent". When no plug-in has been set, EnsurePlugin builds
 * the recorder, and the recorder answers a "create" by calling back into the same component before
 * Call returns.
 */
#include "game/events/ZELQTTSDK.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/events/AnalyticsService.h"
#include "game/events/ZELQTiktokSettings.h"

namespace {

// Writes what the SDK would be asked to do; a "create" starts it at once.
class RecordingPlugin : public ZELQTTSDK::Plugin {
public:
    explicit RecordingPlugin(ZELQTTSDK& owner) : owner(owner) {}
    void Call(const std::string& method, const nlohmann::ordered_json& args) override {
        nlohmann::ordered_json record = {
            {"type", "call"}, {"class", ZELQTTSDK::pluginClass}, {"method", method}, {"args", args}};
        std::string why;
        bool written = AnalyticsService::Instance().Write("tiktok", std::move(record), &why);
        // The result of the write decides the outcome of a "create" alone; for other methods it is
        // dropped.
        if (method != "create") return;
        if (written)
            owner.OnSDKInitSuccess(args.empty() ? "" : args[0].get<std::string>());
        else
            owner.OnSDKInitFailed(why);
    }

private:
    ZELQTTSDK& owner;
};

}  // namespace

ZELQTTSDK* ZELQTTSDK::Instance() {
    // AddComponent's result is not used: the pointer returned below is the one Awake sets, so Init
    // still tests it for null.
    if (!instance) Scene::Active().CreateObject("ZELQTTSDK")->AddComponent<ZELQTTSDK>();
    return instance;
}

void ZELQTTSDK::Awake() {
    // A second component destroys its own object and leaves the registered one in place.
    if (instance && instance != this) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) gameObject().scene().DontDestroyOnLoad(&gameObject());
}

void ZELQTTSDK::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the component that stays.
    if (instance == this) instance = nullptr;
}

void ZELQTTSDK::EnsurePlugin() {
    if (!plugin) plugin = std::make_unique<RecordingPlugin>(*this);
}

void ZELQTTSDK::Init(InitCallback callback) {
    ZELQTTSDK* sdk = Instance();
    if (!sdk) return;
    // Stored before "create" is sent, because the recorder reports the outcome from inside that
    // call.
    sdk->callback = std::move(callback);
    auto settings = ZELQTiktokSettings::Load();
    if (!settings || settings->TiktokAndroidAppId().empty()) {
        Application::Quit("TiktokSettings or android id not found or empty");
        return;
    }
    sdk->EnsurePlugin();
    sdk->plugin->Call("create", nlohmann::ordered_json::array({settings->TiktokAndroidAppId(), false}));
}

void ZELQTTSDK::InitSDK(const std::string& appID) {
    EnsurePlugin();
    plugin->Call("create", nlohmann::ordered_json::array({appID}));
}

void ZELQTTSDK::logEvent(const std::string& eventName) { logEvent(AttrEvent{eventName, ""}); }

void ZELQTTSDK::logEvent(const std::string& eventName, const nlohmann::json& map) {
    logEvent(AttrEvent{eventName, map.dump()});
}

void ZELQTTSDK::logEvent(const AttrEvent& event) {
    EnsurePlugin();
    plugin->Call("logEvent", event.ToArgs());
}

void ZELQTTSDK::OnSDKInitSuccess(const std::string& s) {
    Log::Info("tiktok business sdk init success {}", s);
    if (callback) callback(true, "SDK init success");
}

void ZELQTTSDK::OnSDKInitFailed(const std::string& msg) {
    Log::Info("tiktok business sdk init failed: {}", msg);
    if (callback) callback(false, msg);
}
