// The program's clock: real milliseconds in a window, virtual ones when
// headless. Part of the sound layer, which uses nothing else of the platform.
#pragma once

// Milliseconds since start (or since the clock was last switched).
long long ClockMs();

// Switches between the virtual clock (starts at 0) and the real one.
void UseVirtualClock(bool on);
bool ClockIsVirtual();
// Moves the virtual clock on; the real clock ignores it.
void AdvanceClock(long long ms);
