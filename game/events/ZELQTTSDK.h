// Bridge to the advertising-attribution SDK. On a phone it drives the platform plug-in; here the
// plug-in is a recorder that writes each call it would make to the analytics sink with
// "sdk": "tiktok" and reports a successful start. Kept across scene loads, one instance; the
// analytics facade starts it and sends it events, the game's own code does not call it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "game/events/AnalyticsRecords.h"

class ZELQTTSDK : public Component {
public:
    using InitCallback = std::function<void(bool success, const std::string& message)>;

    /// The plug-in the bridge calls: a class of the platform, constructed once, with methods.
    class Plugin {
    public:
        virtual ~Plugin() = default;
        virtual void Call(const std::string& method, const nlohmann::ordered_json& args) = 0;
    };

    static constexpr const char* pluginClass = "com.zelq.plugin.tiktoksdk.TiktokBusinessSdkWrap";

    /// The instance, created on an object named "ZELQTTSDK" when there is none.
    static ZELQTTSDK* Instance();
    /// The instance if one exists, without creating it.
    static ZELQTTSDK* Existing() { return instance; }

    /// Starts the SDK with the packaged settings; `callback` hears how the start went. Missing
    /// settings or an empty app id end the application.
    static void Init(InitCallback callback);
    void InitSDK(const std::string& appID);
    void logEvent(const std::string& eventName);
    void logEvent(const std::string& eventName, const nlohmann::json& map);
    void logEvent(const AttrEvent& event);

    /// Called back by the plug-in.
    void OnSDKInitSuccess(const std::string& s);
    void OnSDKInitFailed(const std::string& msg);

    /// Replaces the plug-in (a phone build installs the real one); the recorder by default.
    void SetPlugin(std::unique_ptr<Plugin> p) { plugin = std::move(p); }

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsurePlugin();

    InitCallback callback;
    std::unique_ptr<Plugin> plugin;
    static inline ZELQTTSDK* instance = nullptr;
};
