#pragma once
// Pictures from bytes and back: JPEG and PNG decoding, JPEG encoding.
// Bytes come from downloads and pickers, so decoding treats them as hostile: a broken or
// oversized picture reads as none and never throws.
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace eng {

// Largest width or height accepted from a picture.
inline constexpr int kMaxPictureSide = 8192;

// A JPEG or PNG picture (told apart by its signature) as 8-bit RGBA; nullptr when the
// bytes are not a picture or the picture is larger than kMaxPictureSide on a side.
std::shared_ptr<Texture> DecodeImage(const std::string& bytes);

// JPEG bytes of the texture; "" on failure. A texture without pixels encodes as a grey
// picture of its size.
std::string EncodeJpeg(const Texture& t, int quality = 75);

// A sprite named `name` covering the whole texture; nullptr without a texture.
SpritePtr SpriteFromTexture(std::shared_ptr<Texture> t, const std::string& name);

}  // namespace eng
