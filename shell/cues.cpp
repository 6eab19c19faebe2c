// The five short sound cues that give the program its audible feedback.
#include "platform/sound/sound.h"
#include "shell/kit.h"

void BeepClick() {
  Sound(500);
  Delay(15);
  NoSound();
  Delay(100);
}

void BeepTick() {
  Sound(1000);
  Delay(2);
  NoSound();
}

// A rising sweep for a list that opens, and a falling one for a choice made;
// neither plays the other's first note.
void SweepUp() {
  for (int f = 700; f <= 1060; f += 40) {
    Sound(f);
    Delay(2);
  }
  NoSound();
}

void SweepDown() {
  for (int f = 1100; f >= 740; f -= 40) {
    Sound(f);
    Delay(2);
  }
  NoSound();
}
