/*
 * Builds the support mail link and decides what a rating request leads to. Sending a mail escapes
 * the device details into a mailto link, opens it and then sets the same support id as an
 * analytics property, so the two can be matched. The rating side hangs on two static members:
 * showRatingRequest, which may be unset, and ratingRequestEnabled, which a final answer switches
 * off.
 */
#include "game/ui/popups/MiscUtils.h"

#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "game/events/AnalyticsService.h"
#include "game/progress/MobileServices.h"

namespace {

// Every "+" that an escaping leaves becomes "%20", so that a mail program shows spaces.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : MobileServices::Encode(text)) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string MiscUtils::SupportId() { return SystemInfo::deviceUniqueIdentifier().substr(0, 5); }

std::string MiscUtils::EmailUrl(const std::string& email) {
    const std::string subject = escape(std::string("Feedback/Suggestion/") + productName);
    const std::string body =
        escape("Please Enter your message here\n\n\n\n\n~~~~~~~~\n\nPlease Do Not Modify This\n\nModel: " +
               SystemInfo::deviceModel() + "\n\nOS: " + SystemInfo::operatingSystem() + "\n\nLanguage: " +
               SystemInfo::systemLanguage() + "\n\nSupport ID: " + SupportId() + "\n\n~~~~~~~~");
    // Subject and body are escaped one by one beforehand, so the ?, = and & written here still
    // work as separators of the link.
    return "mailto:" + email + "?subject=" + subject + "&body=" + body;
}

void MiscUtils::SendEmail() {
    Log::Warning("SendEmail: the default support address {} is in use", MobileServices::supportMail);
    SendEmail(MobileServices::supportMail);
}

void MiscUtils::SendEmail(const std::string& email) {
    const std::string url = EmailUrl(email);
    Log::Info("SendEmail {}", url);
    MobileServices::OpenLink(url);
    AnalyticsService::Instance().SetUserProperty("s_id", SupportId());
}

void MiscUtils::TryRateUS() {
    if (!ratingRequestEnabled) return;
    // Captures nothing and touches only static members, so the platform may call it long after
    // TryRateUS has returned.
    auto answer = [](RateAnswer a) {
        switch (a) {
            case RateAnswer::Rate:
                MobileServices::RequestStoreReview();
                break;
            case RateAnswer::Feedback:
                SendEmail();
                break;
            case RateAnswer::Refuse:
            case RateAnswer::Postpone:
                break;
        }
        // A postpone leaves the flag on, so the next call asks again.
        if (a != RateAnswer::Postpone) ratingRequestEnabled = false;
    };
    if (!showRatingRequest) {
        Log::Debug("No rating request on this platform");
        answer(RateAnswer::Postpone);
        return;
    }
    showRatingRequest(answer);
}

void MiscUtils::RateAsked() {
    if (showRatingRequest)
        TryRateUS();
    else
        MobileServices::RequestStoreReview();
}
