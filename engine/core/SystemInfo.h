// What the device says about itself: its model, operating system, language and a unique
// identifier that stays the same across runs. The support mail carries them. Each answer can be
// set by a test (or a back end that knows better); unset, it is read from the system once.
#pragma once

#include <optional>
#include <string>

class SystemInfo {
public:
    /// The machine's product name ("PC" when the system does not say).
    static std::string deviceModel();
    /// Name and release of the operating system, e.g. "Linux 6.1.0".
    static std::string operatingSystem();
    /// The interface language's English name, e.g. "English" ("Unknown" when unset).
    static std::string systemLanguage();
    /// The machine's stable identifier (empty when there is none).
    static std::string deviceUniqueIdentifier();

    static inline std::optional<std::string> modelOverride;
    static inline std::optional<std::string> osOverride;
    static inline std::optional<std::string> languageOverride;
    static inline std::optional<std::string> idOverride;
};
