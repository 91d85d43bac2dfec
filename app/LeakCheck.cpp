// The GL driver and D-Bus, loaded with the window, keep allocations past exit that the leak
// checker cannot tell from ours (the driver is unloaded by then), so a windowed run ends without
// it, as the window tests do. A headless run loads neither and keeps the check.
#include "app/LeakCheck.h"

#include <atomic>

namespace {
std::atomic<bool> skipLeakCheck{false};
}

void SkipLeakCheckAtExit() { skipLeakCheck = true; }

// Asked by LeakSanitizer when the process exits; unused in builds without it.
extern "C" int __lsan_is_turned_off() { return skipLeakCheck ? 1 : 0; }
