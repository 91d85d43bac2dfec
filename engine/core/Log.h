// Diagnostic log with the levels debug, log, warning and error. Debug lines are for tracing what
// the player touches: the console leaves them out at its default level, captures keep them. All
// output can be switched off (release start-up does so); tests install a capture sink to read
// what was written.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Log {

enum class Level { Debug, Log, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

/// Writes one line at the given level (no formatting applied).
void Write(Level level, const std::string& text);

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Log, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Turns every output (console and capture) on or off.
void SetEnabled(bool enabled);
bool IsEnabled();

/// Collects every line written while it lives; used by tests to check log and error lines.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    /// True when some line at `level` contains `text`.
    bool Contains(const std::string& text) const;
    bool Contains(Level level, const std::string& text) const;
    void Clear();

private:
    friend void Write(Level, const std::string&);
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

}  // namespace Log
