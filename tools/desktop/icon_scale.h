#pragma once

#include "platform/gfx/bitmap.h"

namespace zel::desktop {

// The picture shrunk to `size` by averaging each target pixel's share of the source, so thin
// lines fade in proportion instead of vanishing as they would when every Nth pixel is taken.
// A target larger than the source in either direction is refused with an empty bitmap.
platform::Bitmap scale_down(const platform::Bitmap& source, platform::Size size);

}  // namespace zel::desktop
