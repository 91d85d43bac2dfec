// One connection to the X display held from the start of a test run to its end. An X server
// resets when its last client leaves and turns away a window opened while it does; a test that
// closes one window and opens the next (or starts just as another test process ends) then finds
// no display. Held, the server never sees this process leave between two windows.
#pragma once

/// Connects to $DISPLAY, retrying for up to `seconds` while the server is busy resetting, and
/// keeps the connection until the process ends; answers whether it is held. The pointer is parked
/// in the screen's far corner, clear of the test windows. Without DISPLAY it does nothing and
/// answers false.
bool HoldDisplay(double seconds = 10.0);
