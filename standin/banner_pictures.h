#pragma once
// Pictures for the local server's lobby banners: a coloured backdrop with a few domino tiles,
// so that the banner window shows something that reads as a banner.
#include "engine/sprite.h"

namespace standin {

// The banner picture `variant` (0, 1, ...: each its own colours and tiles), width x height.
eng::Texture BannerPicture(int variant, int width, int height);

}  // namespace standin
