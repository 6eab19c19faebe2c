// The print dialog comes with a later release; the button does nothing yet.
#include "solver/solver.h"

void PrintDialog() {}
