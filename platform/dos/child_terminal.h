// A child program run on a terminal of its own (a pseudo-terminal of 80 x 25)
// so that it writes its text screen as it would to a console, and reads the
// keys passed to it as typed there. It is started directly, never through a
// shell, each argument as given.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/text_screen.h"

struct ChildRun {
  int pid = -1;
  int terminal = -1;   // our end of the terminal
  int childSide = -1;  // held open until the child has ended, so no output is lost
  bool ended = false;
  int status = -1;     // the exit status, 128 + the signal when killed
  std::string error;   // why it could not start
};

// Starts the program; false (with run.error) when it cannot run.
bool StartChild(const std::string& program, const std::vector<std::string>& args, ChildRun& run);
// Takes what the child wrote into the text screen, waiting up to waitMs for
// output when there is none. False once the child has ended and all its
// output is in.
bool TendChild(ChildRun& run, TextScreenCells& screen, int waitMs);
// Bytes typed on the child's terminal.
void SendToChild(ChildRun& run, const std::string& bytes);
