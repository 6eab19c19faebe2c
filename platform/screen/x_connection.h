// The window's X connection: when the X server goes away (it ended, or a
// logout took it down), or another client destroys the window, Xlib would end
// the run at once and the work in hand would be lost. Watched, the program
// keeps its work first.
#pragma once

// Once SDL's X11 driver is up: a lost connection, and any request error that
// reaches Xlib's handler (SDL catches the errors it expects with handlers of
// its own), go to AnswerDisplayLost.
void WatchXConnection();
