// Our layer over the phone's services: it records that it was initialised, and it asks for a
// store rating or opens the support mail by handing a URL to the runtime. The settings popup and
// the home screen's rating check call it; MobileServicesInitializer initialises it at start-up.
#pragma once

#include <string>

class MobileServices {
public:
    /// The store page the rating request opens.
    static inline std::string storeReviewUrl =
        "https://play.google.com/store/apps/details?id=com.pocketpuzzle.pool";
    /// The support address the mail goes to.
    static inline std::string supportMail = "support@pocketpuzzle.example";

    static bool IsInitialized() { return initialized; }
    /// Marks the package ready; once per process.
    static void Initialize();
    /// Opens the store page; false when the runtime is not up.
    static bool RequestStoreReview();
    /// Opens a mail to support with `subject` and `body` (both percent-encoded here).
    static bool OpenSupportMail(const std::string& subject, const std::string& body);
    /// Opens `url` with the runtime's link opener; false when the runtime is not up.
    static bool OpenLink(const std::string& url) { return openUrl(url); }
    /// Percent-encodes everything outside the unreserved URL characters.
    static std::string Encode(const std::string& text);
    /// For tests: back to not initialised.
    static void Reset() { initialized = false; }

private:
    static bool openUrl(const std::string& url);
    static inline bool initialized = false;
};
