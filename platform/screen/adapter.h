// The two screen modes the program runs in: the VGA adapter's 640 x 480 and
// the EGA adapter's 640 x 350.
#pragma once

#include "platform/graphics/device.h"

enum class AdapterKind { Vga, Ega };

// The screen of an adapter: its size, aspect and colours.
DeviceGeometry AdapterGeometry(AdapterKind adapter);
