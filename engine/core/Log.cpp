/*
 * Sends each line to the console through spdlog and copies it to the live Capture objects.
 * Captures enter a shared list on construction and leave it on destruction, and the switch is
 * tested first, so a disabled log reaches neither. The list has one lock, and each capture has its
 * own for its lines.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace Log {
namespace {
std::atomic<bool> enabled{true};
std::mutex captureMutex;
std::vector<Capture*> captures;

// The pattern is set once, on first use, and it changes the process-wide default logger rather
// than a private one.
spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::default_logger();
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void Write(Level level, const std::string& text) {
    if (!enabled.load()) return;
    switch (level) {
        case Level::Debug:
            Console().debug(text);
            break;
        case Level::Log:
            Console().info(text);
            break;
        case Level::Warning:
            Console().warn(text);
            break;
        case Level::Error:
            Console().error(text);
            break;
    }
    // Locks go list first, then capture. The list lock is held throughout, so a capture cannot
    // finish leaving the list while a line is being added to it.
    std::lock_guard lock(captureMutex);
    for (Capture* c : captures) {
        std::lock_guard inner(c->mutex);
        c->lines.push_back({level, text});
    }
}

void SetEnabled(bool on) { enabled.store(on); }
bool IsEnabled() { return enabled.load(); }

Capture::Capture() {
    std::lock_guard lock(captureMutex);
    captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(captureMutex);
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<Line> Capture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool Capture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool Capture::Contains(Level level, const std::string& text) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

void Capture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace Log
