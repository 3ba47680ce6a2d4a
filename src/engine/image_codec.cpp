/*
 * Turns picture bytes into RGBA textures and textures into JPEG bytes, using libjpeg and libpng.
 * DecodeImage picks the decoder by the leading bytes. The JPEG paths are split in two: an inner
 * run function holds setjmp and the libjpeg calls, while its caller owns the state struct on the
 * heap and destroys the libjpeg object whether the run returned true or false. Failure shows as
 * nullptr or an empty string, and running out of memory is caught and reported the same way.
 */
#include "engine/image_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

namespace eng {

namespace {

// Progressive files can hold thousands of tiny scans that take ages to decode.
constexpr int kMaxJpegScans = 500;

bool isJpeg(const std::string& b) {
  // The length test comes first so that short input is not indexed past its end. The casts matter
  // because plain char may be signed, and 0xFF would then read as -1.
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
         static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF;
}

bool isPng(const std::string& b) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

// Takes long long so that the unsigned sizes of libjpeg and libpng arrive unchanged. At the limit,
// 8192 by 8192 at 4 bytes a pixel comes to 268,435,456 bytes.
bool sizeAccepted(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back
// to the setjmp point of the call in progress. Messages are not printed.
struct JpegError {
  // Has to stay the first member: jpegErrorExit gets a pointer to mgr and casts it to the whole
  // struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void jpegSilent(j_common_ptr) {}

void jpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  // Scan 500 still passes; scan 501 ends the decode through the same jump as a fatal error.
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) jpegErrorExit(cinfo);
}

JpegError* installErrors(JpegError* err) {
  jpeg_std_error(&err->mgr);
  err->mgr.error_exit = jpegErrorExit;
  err->mgr.output_message = jpegSilent;
  return err;
}

// Everything the decoder touches after setjmp lives here, on the heap, so that its state
// is well defined after a jump back.
struct JpegDecode {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  jpeg_progress_mgr progress{};
  bool created = false;
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// Only trivially destructible locals below setjmp, as longjmp requires.
bool runJpegDecode(JpegDecode* d, const std::string* bytes) {
  // The error manager goes in before jpeg_create_decompress, which can already fail and report
  // through it.
  d->cinfo.err = &installErrors(&d->err)->mgr;
  if (setjmp(d->err.jump)) return false;
  jpeg_create_decompress(&d->cinfo);
  d->created = true;
  d->progress.progress_monitor = jpegProgress;
  d->cinfo.progress = &d->progress;
  jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char*>(bytes->data()),
               static_cast<unsigned long>(bytes->size()));
  if (jpeg_read_header(&d->cinfo, TRUE) != JPEG_HEADER_OK) return false;
  // Checked from the header alone, before jpeg_start_decompress and the pixel buffer take memory
  // for the size the file claims.
  if (!sizeAccepted(d->cinfo.image_width, d->cinfo.image_height)) return false;
  // libjpeg has no conversion from these two to RGB, so they are turned away here.
  if (d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK) return false;
  d->cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&d->cinfo);
  d->width = static_cast<int>(d->cinfo.output_width);
  d->height = static_cast<int>(d->cinfo.output_height);
  if (!sizeAccepted(d->width, d->height) || d->cinfo.output_components != 4) return false;
  const size_t stride = static_cast<size_t>(d->width) * 4;
  d->pixels.resize(stride * static_cast<size_t>(d->height));
  // jpeg_read_scanlines moves output_scanline on, which both ends the loop and places the next
  // row: at width 100, row 3 starts at byte 1200.
  while (d->cinfo.output_scanline < d->cinfo.output_height) {
    JSAMPROW row = d->pixels.data() + stride * d->cinfo.output_scanline;
    jpeg_read_scanlines(&d->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&d->cinfo);
  return true;
}

std::shared_ptr<Texture> decodeJpeg(const std::string& bytes) {
  auto d = std::make_unique<JpegDecode>();
  const bool ok = runJpegDecode(d.get(), &bytes);
  if (d->created) jpeg_destroy_decompress(&d->cinfo);
  if (!ok) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = d->width;
  t->height = d->height;
  t->rgba = std::move(d->pixels);
  return t;
}

// libpng's simplified reader keeps its own setjmp guard around every step and reports
// failure by its return value.
std::shared_ptr<Texture> decodePng(const std::string& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng wants the struct zeroed and the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    png_image_free(&image);
    return nullptr;
  }
  if (!sizeAccepted(image.width, image.height)) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto t = std::make_shared<Texture>();
  t->width = static_cast<int>(image.width);
  t->height = static_cast<int>(image.height);
  t->rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without gaps, matching the size from PNG_IMAGE_SIZE: 100 by 50
  // gives 20,000 bytes.
  if (!png_image_finish_read(&image, nullptr, t->rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return t;
}

struct JpegEncode {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  bool created = false;
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
};

bool runJpegEncode(JpegEncode* e, const uint8_t* rgba, int width, int height, int quality) {
  e->cinfo.err = &installErrors(&e->err)->mgr;
  if (setjmp(e->err.jump)) return false;
  jpeg_create_compress(&e->cinfo);
  e->created = true;
  jpeg_mem_dest(&e->cinfo, &e->out, &e->outSize);
  e->cinfo.image_width = static_cast<JDIMENSION>(width);
  e->cinfo.image_height = static_cast<JDIMENSION>(height);
  e->cinfo.input_components = 4;
  e->cinfo.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on in_color_space and also set a quality, so this call has to stand
  // between the two.
  jpeg_set_defaults(&e->cinfo);
  jpeg_set_quality(&e->cinfo, quality, TRUE);
  jpeg_start_compress(&e->cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * 4;
  while (e->cinfo.next_scanline < e->cinfo.image_height) {
    // libjpeg takes rows as non-const but does not write them.
    JSAMPROW row = const_cast<uint8_t*>(rgba + stride * e->cinfo.next_scanline);
    jpeg_write_scanlines(&e->cinfo, &row, 1);
  }
  jpeg_finish_compress(&e->cinfo);
  return true;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(const std::string& bytes) {
  try {
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    if (isPng(bytes)) return decodePng(bytes);
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

std::string EncodeJpeg(const Texture& t, int quality) {
  if (!sizeAccepted(t.width, t.height)) return "";
  const size_t expected = static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
  // With a buffer of another size the row loop would read past its end or misplace rows; a 2 by 2
  // texture needs 16 bytes.
  if (!t.rgba.empty() && t.rgba.size() != expected) return "";
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  try {
    std::vector<uint8_t> grey;
    const uint8_t* pixels = t.rgba.data();
    if (t.rgba.empty()) {
      grey.assign(expected, 128);
      pixels = grey.data();
    }
    auto e = std::make_unique<JpegEncode>();
    const bool ok = runJpegEncode(e.get(), pixels, t.width, t.height, quality);
    std::string out;
    if (ok && e->out) out.assign(reinterpret_cast<const char*>(e->out), e->outSize);
    if (e->created) jpeg_destroy_compress(&e->cinfo);
    std::free(e->out);
    return out;
  } catch (const std::bad_alloc&) {
    return "";
  }
}

SpritePtr SpriteFromTexture(std::shared_ptr<Texture> t, const std::string& name) {
  if (!t) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // The size is read before t is moved from, since t is null afterwards.
  s->width = t->width;
  s->height = t->height;
  s->texture = std::move(t);
  return s;
}

}  // namespace eng
