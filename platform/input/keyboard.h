// The keyboard buffer with DOS key codes: an extended key (arrows, function
// keys) arrives as 0 followed by its scan code.
#pragma once

#include <cstdint>

bool KeyPressed();
// Waits for a key.
uint8_t ReadKey();
// Takes the first waiting plain key `code` out of the buffer, if there is
// one, and leaves every other key where it is: a long task watches for ESC
// this way without losing what the user types meanwhile.
bool TakeWaitingKey(uint8_t code);
