// The pixels of an icon that LoadIcon gave, for drawing it (an object shown
// as its icon). The system's stock icons have none.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gdi/ImageLoader.h"

namespace platform {

// False (and `out` untouched) for a null or stock icon, or one whose
// resource cannot be read.
bool GetIconPixels(HICON icon, ImagePixels* out);

}  // namespace platform
