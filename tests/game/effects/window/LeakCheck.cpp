// The GL driver and D-Bus, loaded with the window, keep allocations past exit that the leak
// checker cannot tell from ours (the driver is unloaded by then). The window tests run without
// it; everything they draw is also covered by headless tests that keep leak checking.
extern "C" int __lsan_is_turned_off() { return 1; }
