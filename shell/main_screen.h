// QUILLVANE's start-up, main screen and main loop.
#pragma once

// The whole program; returns its exit status.
int RunQuillvane();
void DrawMainScreen();
void ComputeMetrics();
// The print button's pictogram, drawn again after the button flashes.
void DrawPrintPictogram();
