/*
 * Answers each question about the device in the same way: an override wins when set, otherwise the
 * answer comes from Linux system files, uname or the environment. The file reader turns a missing
 * or blank file into an empty string, and each caller decides what that means.
 */
#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// The first line of a small system file, without its end of line; empty when unreadable.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    // getline has already dropped the newline; this strips a carriage return or padding left
    // before it. A line of spaces ends up empty and so counts as no answer.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

}  // namespace

std::string SystemInfo::deviceModel() {
    if (modelOverride) return *modelOverride;
    const std::string name = firstLine("/sys/class/dmi/id/product_name");
    return name.empty() ? "PC" : name;
}

std::string SystemInfo::operatingSystem() {
    if (osOverride) return *osOverride;
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string SystemInfo::systemLanguage() {
    if (languageOverride) return *languageOverride;
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"de", "German"}, {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},
        {"pt", "Portuguese"}, {"nl", "Dutch"},  {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"},
        {"zh", "Chinese"},    {"ar", "Arabic"}, {"tr", "Turkish"}, {"pl", "Polish"},   {"sv", "Swedish"}};
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable that is not empty decides, even when its code is not in the table.
        // LANG=de_DE.UTF-8 gives "de" and so German, but LC_ALL=C ahead of it gives Unknown.
        if (!value || !*value) continue;
        const std::string code = std::string(value).substr(0, 2);
        auto it = names.find(code);
        return it != names.end() ? it->second : "Unknown";
    }
    return "Unknown";
}

std::string SystemInfo::deviceUniqueIdentifier() {
    if (idOverride) return *idOverride;
    std::string id = firstLine("/etc/machine-id");
    if (id.empty()) id = firstLine("/var/lib/dbus/machine-id");
    return id;
}
