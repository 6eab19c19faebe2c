// The tunes on the speaker: the solution's short tune and the fanfare.
#include "platform/sound/sound.h"
#include "solver/solver.h"

// Six notes as (Hz, tone ms, pause ms), played in order through PlayNote once the solution letters
// are drawn.
const TuneNote SolutionTune[6] = {
    {392, 175, 75}, {392, 75, 75}, {329, 175, 75}, {440, 75, 75}, {392, 275, 75}, {329, 225, 75},
};

const TuneNote Fanfare[32] = {
    {493, 125, 55}, {493, 150, 125}, {493, 125, 25}, {493, 125, 25},  //
    {440, 125, 25}, {493, 125, 25},  {523, 350, 25}, {493, 250, 25},  //
    {493, 125, 55}, {440, 150, 125}, {440, 125, 25}, {440, 125, 25},  //
    {392, 125, 25}, {440, 125, 25},  {493, 350, 25}, {392, 250, 25},  //
    {392, 125, 55}, {493, 150, 125}, {493, 125, 25}, {493, 125, 25},  //
    {440, 125, 25}, {493, 125, 25},  {523, 500, 25}, {659, 1000, 125},  //
    {659, 125, 75}, {587, 125, 0},   {659, 125, 25}, {587, 125, 25},  //
    {523, 125, 25}, {493, 125, 25},  {440, 125, 25}, {392, 750, 0},
};

// Sounds the note for tone ms, then silences the speaker before the pause, so the pause is heard
// as a gap; a pause of 0 runs straight into the next note.
void PlayNote(int frequency, int tone, int pause) {
  Sound(frequency);
  Delay(tone);
  NoSound();
  Delay(pause);
}

// Blocks until all 32 notes have sounded; the call takes the sum of every Tone and Pause in the
// table.
void PlayFanfare() {
  for (const TuneNote& note : Fanfare) PlayNote(note.Hz, note.Tone, note.Pause);
}
