// Leak checking under the sanitizer build: a windowed run ends without it (see LeakCheck.cpp).
#pragma once

/// Turns off the leak report at exit for this run; call once a window back end is in use.
void SkipLeakCheckAtExit();
