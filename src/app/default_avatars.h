#pragma once
// The default profile pictures a new account gets one of at random, and that the profile
// offers to choose from.
#include <vector>

#include "engine/sprite.h"

inline constexpr int kDefaultAvatarCount = 18;
inline constexpr int kDefaultAvatarSide = 128;

// The 18 default avatars, "basic_profile_00" to "basic_profile_17": a face on a background
// colour of its own, each with pixels so that it encodes to a real picture.
std::vector<eng::SpritePtr> MakeDefaultAvatars();
