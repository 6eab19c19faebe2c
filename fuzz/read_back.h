// The printer fuzz target's check of the encoders: a sheet encoded in a
// profile's printer language and read back as a printer would read it.
// Built without the fuzzer's coverage tracing: its loops run over every
// pixel of a sheet and give the fuzzer nothing to steer by.
#pragma once

#include "platform/graphics/device.h"
#include "printutil/profile.h"

namespace fuzzsession {

// Stops the run with a finding unless the page printed is the sheet, dot
// for dot.
void EncodeAndReadBack(const BuildProfile& profile, const Surface& sheet);

}  // namespace fuzzsession
