// A request from outside to end the program: the window's close button, a
// "close" line of the input script, SIGTERM or SIGHUP (a logout). The
// request is only noted where it arrives; the program answers it at its next
// input read, from a handler of its own, so that it can keep its work first.
#pragma once

// Notes a request. Safe to call from a signal handler.
void RequestQuit();
// A request not yet answered.
bool QuitRequestPending();
// Sends SIGTERM and SIGHUP to RequestQuit.
void CatchQuitSignals();
// The program's answer to a request. Without one, the run ends at once with
// exit status 0.
void SetQuitHandler(void (*handler)());
// Called at every input read, with the program's clock: runs the handler once for a request that has
// come in, after the keys typed before it have been read (or a quarter of a
// second has passed). A request that arrives while the handler runs is dropped.
void AnswerQuitRequest(long long nowMs);
// The window is gone (the X server ended, a logout took it down, or another
// client destroyed the window), so nothing can be shown or read any more.
// The handler keeps what it can without the screen and may end the run
// itself; otherwise the run ends here with exit status 1.
void SetDisplayLostHandler(void (*handler)());
[[noreturn]] void AnswerDisplayLost();
