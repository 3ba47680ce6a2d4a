/*
 * Draws the engine's objects into an in-memory surface through SDL's software renderer, one whole
 * frame for each Draw(). WalkDrawOrder hands the objects to visit(), which sets the clip, finds
 * pictures and text and sends them through quad() or fan(). Textures live in three caches (art,
 * pixels, texts), whose entries are stamped with frameNo on use so that evict() can drop the idle
 * ones. Object space has y up while SDL has y down, so positions and texture rows are flipped on
 * the way. The pressed object and the edited field, set between frames, change how controls look.
 */
#include "engine/draw/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/draw/fonts.h"
#include "engine/draw/sdl_handles.h"
#include "engine/draw/sprite_art.h"
#include "engine/draw/text_painter.h"
#include "engine/draw/widget_art.h"
#include "engine/draw_order.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/outline.h"
#include "engine/rich_text.h"
#include "engine/slider.h"
#include "engine/widgets.h"

namespace eng::draw {

namespace {

constexpr int kWidth = static_cast<int>(kDesignWidth);
constexpr int kHeight = static_cast<int>(kDesignHeight);
// A picture not drawn for this many frames is let go.
constexpr uint64_t kKeepFrames = 90;
// Upper limit for a painted picture's side, which keeps a huge rectangle from asking for a huge
// texture.
constexpr int kMaxSide = 4096;

// Multiplies a texture's channels, or is the fill colour itself when there is no texture. All ones
// leave a picture as it is.
struct Tint {
  float r = 1, g = 1, b = 1, a = 1;
};

uint8_t byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Rgba toRgba(Color c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_FPoint toPixel(Vec2 s) {
  return {s.x, kDesignHeight - s.y};
}

int side(float v) {
  // A picture needs at least one pixel each way, so 0.3 becomes 1; a negative size counts by its
  // magnitude.
  return std::clamp(static_cast<int>(std::lround(std::fabs(v))), 1, kMaxSide);
}

bool isWhite(Color c) {
  return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

// Two decimals let nearly equal values share a cache key: 0.499 and 0.501 both give "0.50".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

ControlState stateOf(const Selectable* s, const GameObject* pressed) {
  if (!s) return ControlState::Normal;
  // Tested before the press, so a disabled control that is held still looks disabled.
  if (!s->IsInteractable()) return ControlState::Disabled;
  return s->gameObject() == pressed ? ControlState::Pressed : ControlState::Normal;
}

// A texture lent to one draw.
struct TexView {
  // Borrowed from a cache entry, which stays the owner; use it only for the draw it is lent to.
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel fully covers: drawn by plain copy when untinted
};

// An entry with an empty tex records a picture that could not be made or found, so that the work
// is not repeated each frame. `used` is the frame of the last request.
struct Cached {
  TexturePtr tex;
  int w = 0, h = 0;
  bool opaque = false;
  uint64_t used = 0;
  TexView view() const { return {tex.get(), w, h, opaque}; }
};

bool allOpaque(const uint8_t* rgba, size_t pixels) {
  // The alpha is the fourth byte of each pixel here, but the top byte of the word in a Painter.
  for (size_t i = 0; i < pixels; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

bool allOpaque(const Painter& p) {
  for (uint32_t v : p.pixels())
    if ((v >> 24) != 255) return false;
  return true;
}

// The block is kept beside its texture because drawTextBlock() needs its offset and surface size,
// and textPoint() looks characters up in it.
struct CachedText {
  TexturePtr tex;
  TextBlock block;
  uint64_t used = 0;
};

// The map is keyed by a bare address. The weak pointer tells whether that address still belongs to
// the same texture, without keeping the texture alive.
struct PixelEntry {
  std::weak_ptr<Texture> source;
  Cached t;
};

}  // namespace

struct Renderer::Impl {
  Engine& engine;
  SurfacePtr frame;
  RendererPtr sdl;
  // Declared before `text`, which is constructed from it.
  FontBook fonts;
  TextPainter text{fonts};
  bool imageStarted = false;
  // Keys start with "w:" for control looks, "s:" for sprites painted by name and "file:" for
  // picture files, so equal names of different kinds do not meet.
  std::unordered_map<std::string, Cached> art;  // painted, or read from a file
  std::unordered_map<const Texture*, PixelEntry> pixels;
  std::unordered_map<std::string, CachedText> texts;
  uint64_t frameNo = 0;
  // Rectangles and fans sent to SDL in the current frame. A text with a visible outline counts
  // five: four copies and the text itself.
  size_t drawn = 0;
  Ref<GameObject> pressed;
  Ref<InputField> editing;
  std::string editText;

  explicit Impl(Engine& e) : engine(e), fonts(e.resources().root()) {
    frame = NewSurface(kWidth, kHeight);
    // Without a surface sdl stays empty, which ok() reports and draw() takes as a reason to do
    // nothing. Only PNG support decides imageStarted; JPG may be missing.
    if (frame) sdl.reset(SDL_CreateSoftwareRenderer(frame.get()));
    imageStarted = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  }
  // The textures must go before the renderer, because SDL frees a renderer's remaining textures
  // with it and the handles would then point at nothing. The surface it draws into is released
  // last, as a member.
  ~Impl() {
    art.clear();
    pixels.clear();
    texts.clear();
    sdl.reset();
    if (imageStarted) IMG_Quit();
  }

  // ---- textures ----

  TexturePtr upload(const Painter& p) {
    // ARGB8888 matches the Painter's 0xAARRGGBB words, so the pixels go over unchanged, four bytes
    // each.
    TexturePtr t(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   p.width(), p.height()));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, p.pixels().data(), p.width() * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
  }

  // paint runs only when the key is new, so the key has to name everything the picture depends on,
  // its size included. The returned pointer survives later insertions, since an unordered_map does
  // not move its elements, but not the entry's eviction.
  template <class PaintFn>
  Cached* painted(const std::string& key, int w, int h, PaintFn paint) {
    auto it = art.find(key);
    if (it == art.end()) {
      const Painter picture = paint(w, h);
      Cached c;
      c.tex = upload(picture);
      c.w = w;
      c.h = h;
      c.opaque = allOpaque(picture);
      it = art.emplace(key, std::move(c)).first;
    }
    it->second.used = frameNo;
    return it->second.tex ? &it->second : nullptr;
  }

  // The sprite's own pixels, when it has them.
  Cached* spritePixels(const Sprite& s) {
    const auto& tex = s.texture;
    // The upload reads width * height * 4 bytes, so a shorter buffer counts as no pixels: a 2 by 2
    // texture needs 16. The caller then looks elsewhere.
    if (!tex || tex->width <= 0 || tex->height <= 0 ||
        tex->rgba.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4)
      return nullptr;
    auto it = pixels.find(tex.get());
    // A new texture may sit at the address of one already freed. The stale entry then fails this
    // test and is rebuilt from the new pixels.
    if (it != pixels.end() && it->second.source.lock() != tex) {
      pixels.erase(it);
      it = pixels.end();
    }
    if (it == pixels.end()) {
      PixelEntry e;
      e.source = tex;
      // RGBA32 means the bytes R, G, B, A in memory order on any machine, as `rgba` holds them.
      e.t.tex.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      tex->width, tex->height));
      if (e.t.tex) {
        SDL_UpdateTexture(e.t.tex.get(), nullptr, tex->rgba.data(), tex->width * 4);
        SDL_SetTextureBlendMode(e.t.tex.get(), SDL_BLENDMODE_BLEND);
      }
      e.t.w = tex->width;
      e.t.h = tex->height;
      e.t.opaque = allOpaque(tex->rgba.data(), static_cast<size_t>(tex->width) * tex->height);
      it = pixels.emplace(tex.get(), std::move(e)).first;
    }
    it->second.t.used = frameNo;
    return it->second.t.tex ? &it->second.t : nullptr;
  }

  // A picture file at the sprite's name under the resources; none is remembered too.
  Cached* spriteFile(const std::string& name) {
    const std::string key = "file:" + name;
    auto it = art.find(key);
    if (it == art.end()) {
      Cached c;
      // A .png wins; the .jpg is tried when the .png is missing or does not load.
      for (const char* ext : {".png", ".jpg"}) {
        const auto path = engine.resources().Resolve(name + ext);
        if (!path || !imageStarted) continue;
        SurfacePtr s(IMG_Load(path->string().c_str()));
        if (!s) continue;
        c.tex.reset(SDL_CreateTextureFromSurface(sdl.get(), s.get()));
        c.w = s->w;
        c.h = s->h;
        c.opaque = s->format->Amask == 0;
        if (c.tex) SDL_SetTextureBlendMode(c.tex.get(), SDL_BLENDMODE_BLEND);
        break;
      }
      it = art.emplace(key, std::move(c)).first;
    }
    it->second.used = frameNo;
    return it->second.tex ? &it->second : nullptr;
  }

  // ---- drawing primitives ----

  void setClip(const std::optional<Rect>& clip) {
    if (!clip) {
      SDL_RenderSetClipRect(sdl.get(), nullptr);
      return;
    }
    // Rounds outwards so that partly covered border pixels stay: x from 10.4 to 20.2 gives 10 to
    // 21, a width of 11. The flip makes yMax the top edge.
    const int x0 = static_cast<int>(std::floor(clip->xMin));
    const int x1 = static_cast<int>(std::ceil(clip->xMax));
    const int y0 = static_cast<int>(std::floor(kDesignHeight - clip->yMax));
    const int y1 = static_cast<int>(std::ceil(kDesignHeight - clip->yMin));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(sdl.get(), &r);
  }

  // A polygon fan from the first point, texture coordinates from the local rectangle.
  void fan(SDL_Texture* tex, const Affine& m, const Rect& local, const std::vector<Vec2>& pts,
           Tint t) {
    if (pts.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    const SDL_Color c{byte(t.r), byte(t.g), byte(t.b), byte(t.a)};
    for (const Vec2& p : pts) {
      // SDL refuses coordinates a rounding error outside 0..1.
      const float u = local.width() != 0 ? (p.x - local.xMin) / local.width() : 0;
      // Texture rows run downwards, so yMax maps to 0 and yMin to 1.
      const float w = local.height() != 0 ? (local.yMax - p.y) / local.height() : 0;
      const SDL_FPoint uv{std::clamp(u, 0.0f, 1.0f), std::clamp(w, 0.0f, 1.0f)};
      v.push_back({toPixel(m.apply(p)), c, uv});
    }
    // quad() may have left this shared texture on plain copy.
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<int> idx;
    // n points give n - 2 triangles around point 0: four give (0, 1, 2) and (0, 2, 3). Every
    // triangle shares that point, so the whole outline must be visible from it.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
      idx.push_back(0);
      idx.push_back(static_cast<int>(i));
      idx.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(sdl.get(), tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }

  // A rectangle of the object's space drawn with the part `uv` (0..1, rows top down) of a
  // texture, or filled with the tint when there is no texture.
  void quad(const Cached* tex, const Affine& m, const Rect& local, const SDL_FRect& uv, Tint t) {
    const TexView v = tex ? tex->view() : TexView{};
    quad(tex ? &v : nullptr, m, local, uv, t);
  }

  // Level rectangles go through SDL's copy and fill calls, turned ones through fan(). uv.w and
  // uv.h must not be zero, because the turned path divides by them; filledQuad() returns on an
  // empty fill before it gets here.
  void quad(const TexView* tex, const Affine& m, const Rect& local, const SDL_FRect& uv, Tint t) {
    if (t.a <= 0 || local.width() <= 0 || local.height() <= 0) return;
    ++drawn;
    if (m.axisAligned()) {
      const SDL_FPoint p0 = toPixel(m.apply({local.xMin, local.yMax}));
      const SDL_FPoint p1 = toPixel(m.apply({local.xMax, local.yMin}));
      // A mirrored transform swaps the corners. The target is put back in order here and the
      // mirroring is left to `flip` below.
      const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                          std::fabs(p1.y - p0.y)};
      if (!tex) {
        SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.get(), byte(t.r), byte(t.g), byte(t.b), byte(t.a));
        SDL_RenderFillRectF(sdl.get(), &dst);
        return;
      }
      // Whole pixels of the picture, at least one each way, so that a very thin slice still has
      // something to copy.
      const SDL_Rect src{
          static_cast<int>(std::lround(uv.x * static_cast<float>(tex->w))),
          static_cast<int>(std::lround(uv.y * static_cast<float>(tex->h))),
          std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tex->w)))),
          std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(tex->h))))};
      const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
      // These settings stay on the texture, and objects with different tints share it, so each
      // draw sets them anew.
      SDL_SetTextureColorMod(tex->tex, byte(t.r), byte(t.g), byte(t.b));
      SDL_SetTextureAlphaMod(tex->tex, byte(t.a));
      // An opaque picture at full alpha covers what is under it: a plain copy is enough.
      SDL_SetTextureBlendMode(
          tex->tex, tex->opaque && byte(t.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (flip == 0)
        SDL_RenderCopyF(sdl.get(), tex->tex, &src, &dst);
      else
        SDL_RenderCopyExF(sdl.get(), tex->tex, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
      return;
    }
    // Turned: two triangles; the texture coordinates follow the part of the picture.
    const Rect sub{local.xMin, local.yMin, local.xMax, local.yMax};
    std::vector<Vec2> pts = {
        {sub.xMin, sub.yMin}, {sub.xMax, sub.yMin}, {sub.xMax, sub.yMax}, {sub.xMin, sub.yMax}};
    // The rectangle the whole picture would cover if `local` shows only its uv part; fan() then
    // derives the right coordinates from it. For x from 50 to 100 with uv.x = uv.w = 0.5 it spans
    // 50 - 50 = 0 to 50 + 50 = 100, so x = 50 reads the picture at 0.5.
    const Rect full{
        local.xMin - uv.x / uv.w * local.width(), local.yMax - (1 - uv.y) / uv.h * local.height(),
        local.xMin + (1 - uv.x) / uv.w * local.width(), local.yMax + uv.y / uv.h * local.height()};
    fan(tex ? tex->tex : nullptr, m, full, pts, t);
  }

  // The image's rectangle cut to its fill, with the matching part of the picture.
  void filledQuad(const Cached* tex, const Affine& m, const Rect& r, const Image& img, Tint t) {
    const float f = img.fillAmount();
    if (f <= 0) return;
    if (f >= 1) return quad(tex, m, r, {0, 0, 1, 1}, t);
    // Rectangle and picture are cut by the same share, so the picture is uncovered rather than
    // squeezed. A width of 0..200 at f = 0.25 from the right (origin 1) draws 150..200 with uv.x =
    // 0.75 and uv.w = 0.25.
    if (img.fillMethod == FillMethod::Horizontal) {
      const float w = r.width() * f;
      if (img.fillOrigin == 1)
        return quad(tex, m, {r.xMax - w, r.yMin, r.xMax, r.yMax}, {1 - f, 0, f, 1}, t);
      return quad(tex, m, {r.xMin, r.yMin, r.xMin + w, r.yMax}, {0, 0, f, 1}, t);
    }
    if (img.fillMethod == FillMethod::Vertical) {
      const float h = r.height() * f;
      // Origin 1 fills from the top, where the picture's rows begin, so uv.y is 0. Otherwise the
      // fill rises from the bottom and takes the last rows, from 1 - f.
      if (img.fillOrigin == 1)
        return quad(tex, m, {r.xMin, r.yMax - h, r.xMax, r.yMax}, {0, 0, 1, f}, t);
      return quad(tex, m, {r.xMin, r.yMin, r.xMax, r.yMin + h}, {0, 1 - f, 1, f}, t);
    }
    // Round the middle: a fan from the centre out to the rectangle's edge.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
    // With y up, angles grow anticlockwise, so a clockwise fill counts down.
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    const Vec2 c = r.center();
    const float hx = r.width() / 2, hy = r.height() / 2;
    // Keeps each step to 2 degrees or less: f = 0.25 sweeps 90 degrees in 45 steps.
    const int steps = std::max(2, static_cast<int>(std::ceil(f * 180)));
    std::vector<Vec2> pts = {c};
    for (int k = 0; k <= steps; ++k) {
      const float a = (start + dir * 360 * f * static_cast<float>(k) / static_cast<float>(steps)) *
                      3.14159265f / 180;
      const float dx = std::cos(a), dy = std::sin(a);
      // How far the ray runs to the side lines and to the top and bottom lines; the nearer one is
      // the edge. With hx = 50 and hy = 20 at 45 degrees, tx is about 70.7 and ty 28.3, so the
      // point lands 20 across and 20 up. 1e9 stands for a ray that never meets that pair.
      const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e9f;
      const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e9f;
      const float reach = std::min(tx, ty);
      pts.push_back({c.x + dx * reach, c.y + dy * reach});
    }
    // fan() does not count, and this path does not pass through quad().
    ++drawn;
    fan(tex ? tex->tex.get() : nullptr, m, r, pts, t);
  }

  // ---- objects ----

  Rect aspectFit(const Rect& r, int w, int h) const {
    if (w <= 0 || h <= 0 || r.width() <= 0 || r.height() <= 0) return r;
    // The smaller scale fits both ways: a 50 by 50 picture in 200 by 100 is scaled by 2 and
    // centred, 100 by 100.
    const float k = std::min(r.width() / static_cast<float>(w), r.height() / static_cast<float>(h));
    const float fw = static_cast<float>(w) * k, fh = static_cast<float>(h) * k;
    const Vec2 c = r.center();
    return {c.x - fw / 2, c.y - fh / 2, c.x + fw / 2, c.y + fh / 2};
  }

  // The picture a control without art of its own takes; nullptr when it is no control.
  Cached* controlLook(GameObject& o, const Image* img, int w, int h, Tint* tint) {
    const GameObject* held = pressed.get();
    if (auto* f = o.GetComponent<InputField>()) {
      const ControlState s = stateOf(f, held);
      const bool focused = editing.get() == f;
      // State, focus and size are all that the painting uses, so they make up the key.
      return painted("w:input:" + std::to_string(static_cast<int>(s)) + (focused ? "f" : "") +
                         std::to_string(w) + "x" + std::to_string(h),
                     w, h, [&](int pw, int ph) { return PaintInputBox(pw, ph, focused, s); });
    }
    if (auto* t = o.GetComponent<Toggle>()) {
      const ControlState s = stateOf(t, held);
      const bool on = t->isOn();
      return painted("w:toggle:" + std::to_string(static_cast<int>(s)) + (on ? "on" : "off") +
                         std::to_string(w) + "x" + std::to_string(h),
                     w, h, [&](int pw, int ph) { return PaintToggle(pw, ph, on, s); });
    }
    if (auto* sl = o.GetComponent<Slider>()) {
      const ControlState s = stateOf(sl, held);
      const float v = sl->normalizedValue();
      // The value enters the key with two decimals, so very small moves of the handle reuse a
      // painted picture.
      return painted("w:slider:" + std::to_string(static_cast<int>(s)) + number(v) +
                         std::to_string(w) + "x" + std::to_string(h),
                     w, h, [&](int pw, int ph) { return PaintSlider(pw, ph, v, s); });
    }
    // Has to come last: input fields, toggles and sliders are Selectables too and would be taken
    // for buttons.
    if (auto* b = o.GetComponent<Selectable>()) {
      const ControlState s = stateOf(b, held);
      // A tinted image gives the button its colour; a white one takes the colour of its name.
      const Rgba base = img && !isWhite(img->color) ? toRgba(img->color) : ButtonColour(o.name());
      // The image's colour is already painted in through `base`, so the tint's red, green and blue
      // return to 1 rather than colouring it twice.
      if (img) *tint = {1, 1, 1, img->color.a * tint->a};
      return painted("w:button:" + std::to_string(static_cast<int>(s)) + ":" +
                         std::to_string(base.r) + "," + std::to_string(base.g) + "," +
                         std::to_string(base.b) + ":" + std::to_string(w) + "x" + std::to_string(h),
                     w, h, [&](int pw, int ph) { return PaintButton(pw, ph, base, s); });
    }
    return nullptr;
  }

  // Tries the sources in a fixed order: the sprite's own pixels, a file of its name, the control's
  // look, then art painted by name. The look is skipped when HasOwnArt() accepts the sprite's
  // name. An image with no sprite that is no control ends with no texture, and filledQuad() fills
  // it with the tint.
  void drawImage(const DrawnObject& d, Image& img) {
    const Rect r = d.placement.rect;
    const int w = side(r.width()), h = side(r.height());
    Tint t{img.color.r, img.color.g, img.color.b, img.color.a * d.alpha};
    auto* sel = d.object->GetComponent<Selectable>();
    const ControlState state = stateOf(sel, pressed.get());
    Cached* tex = nullptr;
    const Sprite* s = img.sprite.get();
    if (s) tex = spritePixels(*s);
    if (!tex && s && !s->name.empty()) tex = spriteFile(s->name);
    bool look = false;
    if (!tex && (!s || !HasOwnArt(s->name))) {
      tex = controlLook(*d.object, &img, w, h, &t);
      look = tex != nullptr;
    }
    if (!tex && s) {
      // A sprite without a name is painted under its object's name.
      const std::string name = s->name.empty() ? d.object->name() : s->name;
      tex = painted("s:" + name + "@" + std::to_string(w) + "x" + std::to_string(h), w, h,
                    [&](int pw, int ph) { return PaintSprite(name, pw, ph); });
    }
    // A control's look was painted for its state already; only other pictures need the state shown
    // by tint.
    if (!look && state != ControlState::Normal) {
      // A picture of a control darkens while pressed and greys out while disabled.
      const float k = 0.72f;
      t.r *= k;
      t.g *= k;
      t.b *= k;
      if (state == ControlState::Disabled) t.a *= 0.6f;
    }
    Rect at = r;
    if (img.preserveAspect && tex && s) at = aspectFit(r, tex->w, tex->h);
    // A slider's own look already shows its value; its fill would cut the handle away.
    if (look && d.object->GetComponent<Slider>())
      return quad(tex, d.placement.toScreen, at, {0, 0, 1, 1}, t);
    filledQuad(tex, d.placement.toScreen, at, img, t);
  }

  // Never returns null, but the entry's tex is empty when no surface was painted, which callers
  // must check before drawing.
  CachedText* textBlock(const TextRequest& req) {
    std::string key = req.text;
    // Keeps the text apart from the number after it. Without it "a1" at size 2 and "a" at size 12
    // would both begin "a12".
    key += '\x1f';
    key += std::to_string(req.fontSize) + (req.rich ? "r" : "p") +
           std::to_string(static_cast<int>(req.alignment)) + (req.wrap ? "w" : "n") +
           number(req.box.x) + "x" + number(req.box.y) + ":" + number(req.color.r) + "," +
           number(req.color.g) + "," + number(req.color.b) + "," + number(req.color.a);
    auto it = texts.find(key);
    if (it == texts.end()) {
      CachedText c;
      c.block = text.Paint(req);
      if (c.block.surface) {
        c.tex.reset(SDL_CreateTextureFromSurface(sdl.get(), c.block.surface.get()));
        if (c.tex) SDL_SetTextureBlendMode(c.tex.get(), SDL_BLENDMODE_BLEND);
      }
      it = texts.emplace(std::move(key), std::move(c)).first;
    }
    it->second.used = frameNo;
    return &it->second;
  }

  // Drawing and textPoint() both build their request here, so a lookup finds the very block that
  // was drawn.
  static TextRequest requestOf(const Text& t, const Rect& r) {
    TextRequest q;
    q.text = t.text;
    q.rich = t.richText;
    q.fontSize = t.fontSize;
    q.color = t.color;
    q.alignment = t.alignment;
    q.wrap = t.wrap;
    q.box = r.size();
    return q;
  }

  void drawTextBlock(const DrawnObject& d, const TextRequest& req, const Rect& r,
                     const Outline* outline) {
    if (req.text.empty() || req.fontSize <= 0) return;
    CachedText* c = textBlock(req);
    if (!c->tex) return;
    const TexView view{c->tex.get(), c->block.surface->w, c->block.surface->h};
    // The block's offset counts down from the top left of the box, while yMax is the top here. The
    // texture keeps its own size and is not stretched to the box.
    const float x0 = r.xMin + c->block.offset.x, yTop = r.yMax - c->block.offset.y;
    const Rect at{x0, yTop - static_cast<float>(view.h), x0 + static_cast<float>(view.w), yTop};
    const Affine& m = d.placement.toScreen;
    if (outline && outline->enabled()) {
      const Color e = outline->effectColor;
      // Four shifted copies of the same texture go down first, so that the text itself ends up on
      // top.
      for (Vec2 o : {Vec2{-1.5f, -1.5f}, Vec2{1.5f, -1.5f}, Vec2{-1.5f, 1.5f}, Vec2{1.5f, 1.5f}})
        quad(&view, m * Affine::Translate(o), at, {0, 0, 1, 1}, {e.r, e.g, e.b, e.a * d.alpha});
    }
    // The text's colour is already in the texture; only the object's alpha is left to apply.
    quad(&view, m, at, {0, 0, 1, 1}, {1, 1, 1, d.alpha});
  }

  void drawInputField(const DrawnObject& d, InputField& f, bool hasImage) {
    const Rect r = d.placement.rect;
    // With an image, drawImage() has already drawn the box.
    if (!hasImage) {
      Tint t{1, 1, 1, d.alpha};
      quad(controlLook(*d.object, nullptr, side(r.width()), side(r.height()), &t),
           d.placement.toScreen, r, {0, 0, 1, 1}, t);
    }
    const bool typing = editing.get() == &f;
    // While typing, the pending text shows with a bar as the caret; the field's own text, or its
    // placeholder when empty, shows otherwise.
    const std::string shown = typing ? editText + "|" : f.text.empty() ? f.placeholder : f.text;
    TextRequest q;
    q.text = shown;
    // Typed markup shows as the characters typed.
    q.rich = false;
    // Half the height within limits: 40 gives 20, 80 stops at 26.
    q.fontSize = std::clamp(static_cast<int>(r.height() * 0.5f), 10, 26);
    q.color = !typing && f.text.empty() ? Color{0.5f, 0.5f, 0.55f, 1} : Color{0.1f, 0.1f, 0.12f, 1};
    q.alignment = TextAnchor::MiddleLeft;
    const Rect inner{r.xMin + 10, r.yMin, r.xMax - 10, r.yMax};
    q.box = inner.size();
    drawTextBlock(d, q, inner, nullptr);
  }

  // The result tells the walk whether to go on to the children: an object with no alpha ends its
  // branch, one merely out of view does not.
  bool visit(const DrawnObject& d) {
    if (d.alpha <= 0) return false;
    const Rect bounds = ScreenBounds(d.placement);
    const Rect screen = d.clip ? *d.clip : Rect{0, 0, kDesignWidth, kDesignHeight};
    const bool onScreen = bounds.xMax > screen.xMin && bounds.xMin < screen.xMax &&
                          bounds.yMax > screen.yMin && bounds.yMin < screen.yMax;
    if (!onScreen) return true;  // its children may still be in view
    setClip(d.clip);
    GameObject& o = *d.object;
    Image* img = nullptr;
    // There is no early exit, so the last enabled Image is the one drawn.
    for (auto& c : o.components())
      if (auto* i = dynamic_cast<Image*>(c.get()); i && i->enabled()) img = i;
    if (img) drawImage(d, *img);
    if (auto* f = o.GetComponent<InputField>()) drawInputField(d, *f, img != nullptr);
    // A toggle or slider without an image still gets its look; an input field got its own above.
    // Any other Selectable without an image shows only its texts.
    if (!img && !o.GetComponent<InputField>() &&
        (o.GetComponent<Toggle>() || o.GetComponent<Slider>())) {
      const Rect r = d.placement.rect;
      Tint t{1, 1, 1, d.alpha};
      quad(controlLook(o, nullptr, side(r.width()), side(r.height()), &t), d.placement.toScreen, r,
           {0, 0, 1, 1}, t);
    }
    // Texts come last so that they lie over the picture.
    for (auto& c : o.components())
      if (auto* t = dynamic_cast<Text*>(c.get()); t && t->enabled())
        drawTextBlock(d, requestOf(*t, d.placement.rect), d.placement.rect,
                      o.GetComponent<Outline>());
    return true;
  }

  void draw() {
    if (!sdl) return;
    // Counted up before the walk, so entries used in this frame carry its number.
    ++frameNo;
    drawn = 0;
    SDL_RenderSetClipRect(sdl.get(), nullptr);
    SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl.get(), kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b,
                           255);
    SDL_RenderClear(sdl.get());
    WalkDrawOrder(engine, [this](const DrawnObject& d) { return visit(d); });
    SDL_RenderSetClipRect(sdl.get(), nullptr);
    // SDL may queue drawing commands. After the flush the surface holds the finished picture for
    // frame(), PixelAt() and SavePng(), and evict() can destroy textures that no queued copy
    // needs.
    SDL_RenderFlush(sdl.get());
    evict();
  }

  void evict() {
    // Sweeps only every 30th frame, so an entry may outlive the limit a little: last used in frame
    // 10, it is 80 frames old at 90 and stays, then 110 old at 120 and goes.
    if (frameNo % 30 != 0) return;
    const uint64_t now = frameNo;
    std::erase_if(art, [now](const auto& e) { return now - e.second.used > kKeepFrames; });
    // Pixel entries also go once their source texture is gone, however recently they were drawn.
    std::erase_if(pixels, [now](const auto& e) {
      return now - e.second.t.used > kKeepFrames || e.second.source.expired();
    });
    std::erase_if(texts, [now](const auto& e) { return now - e.second.used > kKeepFrames; });
  }

  // Turns a point on the painted text into the centre of the same character as LocateCharacter()
  // lays it out, so that a hit matches what is seen. No Text or no renderer gives no value; a
  // point on no character gives (-1, -1).
  std::optional<Vec2> textPoint(const GameObject& o, Vec2 local) {
    auto* t = o.GetComponent<Text>();
    if (!t || !sdl) return std::nullopt;
    const Rect r = PlaceObject(o).rect;
    CachedText* c = textBlock(requestOf(*t, r));
    // CharacterAt() takes a point measured from the box's top left with y down, hence the turn
    // from yMax.
    const long at = TextPainter::CharacterAt(c->block, {local.x - r.xMin, r.yMax - local.y});
    if (at < 0) return Vec2{-1, -1};  // on no character
    const std::string visible = t->visibleText();
    const CharBox b = LocateCharacter(visible, t->fontSize, static_cast<size_t>(at));
    if (!b.valid) return Vec2{-1, -1};
    return Vec2{b.topLeft.x + b.size.x / 2, b.topLeft.y + b.size.y / 2};
  }
};

Renderer::Renderer(Engine& e) : impl_(std::make_unique<Impl>(e)) {}
Renderer::~Renderer() = default;

bool Renderer::ok() const {
  return impl_->sdl != nullptr;
}

void Renderer::Draw() {
  impl_->draw();
}

// The surface stays the Renderer's own and is redrawn by each Draw(); null when it could not be
// created.
SDL_Surface* Renderer::frame() const {
  return impl_->frame.get();
}

Rgba Renderer::PixelAt(int x, int y) const {
  SDL_Surface* s = impl_->frame.get();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  // Rows are stepped by the surface's pitch, since SDL may pad them beyond the width.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

// False without a surface, without PNG support or when the write fails; IMG_SavePNG returns 0 on
// success.
bool Renderer::SavePng(const std::filesystem::path& file) const {
  if (!impl_->frame || !impl_->imageStarted) return false;
  return IMG_SavePNG(impl_->frame.get(), file.string().c_str()) == 0;
}

void Renderer::setPressed(GameObject* o) {
  impl_->pressed = o;
}

// The text is copied for display only; the field's own text is not touched.
void Renderer::setEditing(InputField* field, const std::string& text) {
  impl_->editing = field;
  impl_->editText = text;
}

// The returned function holds a bare pointer to the implementation, so it must not be called after
// the Renderer is gone.
TextSpaceMap Renderer::textSpace() {
  Impl* impl = impl_.get();
  return [impl](const GameObject& o, Vec2 local) { return impl->textPoint(o, local); };
}

size_t Renderer::drawnCount() const {
  return impl_->drawn;
}

}  // namespace eng::draw
