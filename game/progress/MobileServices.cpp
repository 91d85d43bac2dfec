/*
 * Builds URLs and hands them to the running application's platform layer. The rating request and
 * the support mail both end in openUrl, where true means only that the URL was handed over.
 */
#include "game/progress/MobileServices.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

void MobileServices::Initialize() {
    if (initialized) return;
    initialized = true;
    Log::Info("MobileServices initialized");
}

bool MobileServices::openUrl(const std::string& url) {
    Application* app = Application::Instance();
    if (!app) {
        Log::Warning("MobileServices: no runtime to open {}", url);
        return false;
    }
    app->platform().OpenURL(url);
    return true;
}

bool MobileServices::RequestStoreReview() { return openUrl(storeReviewUrl); }

bool MobileServices::OpenSupportMail(const std::string& subject, const std::string& body) {
    // Encoding keeps a typed "&" from starting a new mail field: "a b&c" becomes "a%20b%26c".
    return openUrl("mailto:" + supportMail + "?subject=" + Encode(subject) + "&body=" + Encode(body));
}

std::string MobileServices::Encode(const std::string& text) {
    std::string out;
    // Bytes are read as unsigned so that UTF-8 text gives two hex digits each: é becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
