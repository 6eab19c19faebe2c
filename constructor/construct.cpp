#include "constructor/constructor.h"

// The constructor's screens come with a later release; the button does
// nothing yet.
void Construct() {}
