// The keyboard buffer with DOS key codes: an extended key (arrows, function
// keys) arrives as 0 followed by its scan code.
#pragma once

#include <cstdint>

bool KeyPressed();
// Waits for a key.
uint8_t ReadKey();
