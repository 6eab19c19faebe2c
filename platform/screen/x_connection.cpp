#include "platform/screen/x_connection.h"

#include <X11/Xlib.h>

#include "platform/input/quit_request.h"

namespace {

// Xlib ends the process when this returns, so it never does: the program's
// handler keeps the work (file writes only, no X calls) and the run ends.
int OnConnectionLost(Display*) { AnswerDisplayLost(); }

}  // namespace

void WatchXConnection() { XSetIOErrorHandler(OnConnectionLost); }
