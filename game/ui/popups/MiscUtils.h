// The settings popup's outside actions: the support mail, with the device's details and its
// support id for the reply, and the store rating request with its four answers.
#pragma once

#include <functional>
#include <string>

class MiscUtils {
public:
    /// The player's answer to the rating request.
    enum class RateAnswer { Rate, Feedback, Refuse, Postpone };
    /// Shows the platform's rating request and calls back with the answer. Unset, the platform
    /// has none: asking is then a postpone, so no store page opens unasked.
    static inline std::function<void(std::function<void(RateAnswer)>)> showRatingRequest;
    /// Off after an answer of rate, feedback or refuse.
    static inline bool ratingRequestEnabled = true;

    /// The first 5 characters of the device's identifier (all of it when shorter).
    static std::string SupportId();
    /// The mail link to `email`: subject and body escaped as the support desk reads them.
    static std::string EmailUrl(const std::string& email);
    /// The support mail to the default address (with a warning that it is the default).
    static void SendEmail();
    /// Opens the support mail to `email` and sets the analytics user property "s_id".
    static void SendEmail(const std::string& email);
    /// Asks for a store rating (nothing once disabled or without a rating request).
    static void TryRateUS();
    /// The player pressed "rate us": the platform's rating request when it has one, otherwise
    /// the store page, since the player asked for it.
    static void RateAsked();

    static constexpr const char* productName = "Pocket Puzzle";
};
