#include "platform/screen/x_connection.h"

#include <X11/Xlib.h>

#include "platform/input/quit_request.h"

namespace {

// Xlib ends the process when this returns, so it never does: the program's
// handler keeps the work (file writes only, no X calls) and the run ends.
int OnConnectionLost(Display*) { AnswerDisplayLost(); }

// An error no one expected, most often the window destroyed by another
// client (BadWindow on the next request). Xlib's own handler would end the
// run; the work is kept first and the run ends the same way.
int OnRequestError(Display*, XErrorEvent*) { AnswerDisplayLost(); }

}  // namespace

void WatchXConnection() {
  XSetIOErrorHandler(OnConnectionLost);
  XSetErrorHandler(OnRequestError);
}
