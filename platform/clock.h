// The program's clock: real milliseconds in a window, virtual ones when
// headless (ClockMs in host.h reads it).
#pragma once

// Switches between the virtual clock (starts at 0) and the real one.
void UseVirtualClock(bool on);
bool ClockIsVirtual();
// Moves the virtual clock on; the real clock ignores it.
void AdvanceClock(long long ms);
