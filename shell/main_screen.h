// QUILLVANE's start-up, main screen and main loop.
#pragma once

// The whole program; returns its exit status.
int RunQuillvane();
void DrawMainScreen();

enum class ScreenOpening { Open, RegistrationFailed, NoDisplay };
// Registers the screen driver and the two fonts, opens graphics on the screen
// device, sets the palette of the 480-line mode and fixes the metrics.
ScreenOpening OpenScreen();
void ComputeMetrics();
// The print button's pictogram, drawn again after the button flashes.
void DrawPrintPictogram();
