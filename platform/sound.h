// The speaker and the clock: a square-wave tone, silence, and waiting.
// Headless, Delay moves the virtual clock on at once. Every tone is appended
// to the tone log (QUILLVANE_SOUND_LOG) as "TONE <hz> <ms>" when it stops.
#pragma once

void Sound(int hz);
void NoSound();
void Delay(int ms);

// The error cue both programs sound for a refused key or click and with every
// error message: twelve short 250 Hz tones.
void BeepError();
