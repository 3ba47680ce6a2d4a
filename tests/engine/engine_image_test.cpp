// Pictures from bytes: JPEG round trips, PNG pixels, and hostile bytes that must read as
// no picture without crashing.
#include <gtest/gtest.h>

#include <string>

#include "engine/image_codec.h"

namespace {

// Takes two digits at a time, so "89504e" gives three bytes, and an odd last digit is dropped.
// std::stoi throws on a pair that does not start with a hex digit. The result is a std::string
// because picture bytes include zeros, which would end a plain C string early.
std::string fromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// A 3x2 RGBA picture: red, half-transparent green, transparent blue; then (10,20,30,40) x3.
const std::string kSmallPng = fromHex(
    "89504e470d0a1a0a0000000d49484452000000030000000208060000009d74661a0000001849444154789c63"
    "f8cfc0f01f081b40140397889c060c030061d005a9b8d445ee0000000049454e44ae426082");
// A header announcing 20000x20000 pixels.
const std::string kHugePng = fromHex(
    "89504e470d0a1a0a0000000d4948445200004e2000004e200806000000e37046390000000b49444154789c63"
    "60800100000a00017f80745e0000000049454e44ae426082");

// Red grows with x and green with y, so swapped axes or channels show up in a comparison. Dividing
// by w and h keeps both below 255: in a picture 37 wide the last column has red 36 * 255 / 37 =
// 248.
eng::Texture gradient(int w, int h) {
  eng::Texture t;
  t.width = w;
  t.height = h;
  t.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Widened to size_t before the multiplication, as in the resize above, so the offset is not
      // computed in int.
      uint8_t* p = &t.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = 90;
      p[3] = 255;
    }
  return t;
}

TEST(ImageCodec, JpegAtDefaultQualityDecodesToTheSameSize) {
  const eng::Texture src = gradient(37, 21);
  const std::string jpeg = eng::EncodeJpeg(src);
  ASSERT_FALSE(jpeg.empty());
  auto back = eng::DecodeImage(jpeg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 21);
  ASSERT_EQ(back->rgba.size(), 37u * 21 * 4);
  // Lossy, but close: a mid pixel keeps its colour within a few steps.
  const size_t mid = (10u * 37 + 18) * 4;
  // At column 18, row 10 the source has red 18 * 255 / 37 = 124 and green 10 * 255 / 21 = 121.
  EXPECT_NEAR(back->rgba[mid], src.rgba[mid], 12);
  EXPECT_NEAR(back->rgba[mid + 1], src.rgba[mid + 1], 12);
  EXPECT_EQ(back->rgba[mid + 3], 255);
}

// A size with no pixel bytes at all is accepted and comes out mid-grey, unlike the partly filled
// buffer in the next test.
TEST(ImageCodec, TextureWithoutPixelsEncodesAsGreyOfItsSize) {
  eng::Texture blank;
  blank.width = 16;
  blank.height = 8;
  auto back = eng::DecodeImage(eng::EncodeJpeg(blank, 90));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 16);
  EXPECT_EQ(back->height, 8);
  EXPECT_NEAR(back->rgba[0], 128, 3);
}

TEST(ImageCodec, EncodingRefusesTexturesItCannotRepresent) {
  eng::Texture empty;
  EXPECT_EQ(eng::EncodeJpeg(empty), "");
  eng::Texture shortPixels = gradient(4, 4);
  // A 4x4 picture needs 4 * 4 * 4 = 64 bytes. Ten are neither none nor enough, so the encoder
  // answers with an empty string.
  shortPixels.rgba.resize(10);
  EXPECT_EQ(eng::EncodeJpeg(shortPixels), "");
}

TEST(ImageCodec, PngKeepsPixelsAndAlpha) {
  auto t = eng::DecodeImage(kSmallPng);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  // The third pixel keeps its blue of 255 although its alpha is 0: colours are not multiplied by
  // alpha.
  const std::vector<uint8_t> firstRow = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
  EXPECT_EQ(std::vector<uint8_t>(t->rgba.begin(), t->rgba.begin() + 12), firstRow);
  // The second row starts at byte 3 * 4 = 12, and its alpha is three bytes further on.
  EXPECT_EQ(t->rgba[12 + 3], 40);
}

TEST(ImageCodec, HostileBytesReadAsNoPicture) {
  const std::string jpeg = eng::EncodeJpeg(gradient(64, 64));
  std::string corruptJpeg = jpeg;
  // The first 20 bytes stay as they were, so the data still begins as a JPEG and the damage lies
  // further in.
  for (size_t i = 20; i < corruptJpeg.size(); i += 7) corruptJpeg[i] = '\x00';
  std::string hugeJpeg = jpeg;
  // The SOF0 marker's height and width fields (FF C0 len(2) precision(1) h(2) w(2)).
  const size_t sof = hugeJpeg.find("\xFF\xC0");
  // Must stop the test here: npos + 5 would wrap round to 4 and the writes below would hit the
  // wrong bytes.
  ASSERT_NE(sof, std::string::npos);
  // Offsets 5 and 7 are the high bytes of height and width, so 64 (0x0040) becomes 0x7F40 = 32576
  // each way.
  hugeJpeg[sof + 5] = '\x7F';
  hugeJpeg[sof + 7] = '\x7F';
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "<html>not found</html>"},
      {"jpeg signature only", "\xFF\xD8\xFF"},
      {"jpeg cut after the header", jpeg.substr(0, 200)},
      {"jpeg larger than accepted", hugeJpeg},
      {"png signature only", kSmallPng.substr(0, 8)},
      {"png cut in its data", kSmallPng.substr(0, 50)},
      {"png larger than accepted", kHugePng},
  };
  for (const auto& c : cases) EXPECT_FALSE(eng::DecodeImage(c.bytes)) << c.what;
  // Scrambled data may decode to something or nothing, but never crashes.
  (void)eng::DecodeImage(corruptJpeg);
}

TEST(ImageCodec, SpriteCoversTheWholeTexture) {
  auto t = eng::DecodeImage(kSmallPng);
  auto s = eng::SpriteFromTexture(t, "1234");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "1234");
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->texture, t);
  EXPECT_FALSE(eng::SpriteFromTexture(nullptr, "x"));
}

}  // namespace
