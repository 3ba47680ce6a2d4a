// The renderer draws what the objects say: checked by the colours of chosen pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/draw/renderer.h"
#include "engine/draw/sprite_art.h"
#include "engine/rect_mask.h"
#include "engine/rich_text.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/widgets.h"
#include "testsupport/draw_fixture.h"
#include "testsupport/harness.h"

namespace {

using eng::Vec2;
using eng::draw::Rgba;
using zbtest::BoxPlace;
using zbtest::kRed;
using zbtest::Near;
using zbtest::PixelUp;

// The 8-bit forms of the fixture's float colours, for comparison with pixels read back from the
// renderer.
constexpr Rgba kRedPx{255, 0, 0, 255};
constexpr Rgba kGreenPx{0, 255, 0, 255};
constexpr Rgba kBg = eng::draw::kBackgroundColour;

// One pixel to look at. Inside means that the red box must cover it; otherwise the plain
// background has to show.
struct Probe {
  Vec2 at;  // screen point, y up
  bool inside;
};

// Each case puts one red box on the 1280 x 720 canvas and probes a few pixels to either side of
// its edges, so that a small error in placement shows while a softened edge does no harm.
TEST(DrawPixels, AnchorsAndPivotsPlaceTheRectangle) {
  struct Case {
    const char* what;
    // Given as lower anchor, upper anchor, pivot, size and position. Between spread anchors the
    // size is added to the stretched extent: -100 on the full canvas leaves 50 to 1230 across and
    // 50 to 670 up.
    BoxPlace place;
    std::vector<Probe> probes;
  } cases[] = {
      {"lower-left corner, pivot lower-left",
       {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
       {{{12, 22}, true},
        {{108, 68}, true},
        {{8, 40}, false},
        {{112, 40}, false},
        {{50, 72}, false}}},
      {"upper-right corner, pivot upper-right",
       {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}},
       {{{1072, 612}, true}, {{1268, 708}, true}, {{1272, 650}, false}, {{1100, 605}, false}}},
      {"stretched with a margin of 50",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}},
       {{{52, 52}, true}, {{1228, 668}, true}, {{48, 360}, false}, {{640, 672}, false}}},
      {"centred, moved right",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {100, 0}},
       {{{740, 360}, true}, {{716, 384}, true}, {{712, 360}, false}, {{640, 360}, false}}},
      {"pivot at the lower-right corner",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {50, 50}, {0, 0}},
       {{{615, 385}, true}, {{665, 385}, false}, {{615, 335}, false}}},
      {"stretched across the top only",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}},
       {{{2, 700}, true}, {{1278, 682}, true}, {{640, 678}, false}}},
  };
  for (const auto& c : cases) {
    // A new harness for each case, so that no box of an earlier case is left on the canvas.
    zbtest::Harness h;
    zbtest::MakeBox(*zbtest::MakeCanvas(h), "box", kRed, c.place);
    eng::draw::Renderer r(h.engine());
    ASSERT_TRUE(r.ok());
    r.Draw();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Near(PixelUp(r, p.at.x, p.at.y), p.inside ? kRedPx : kBg))
          << c.what << " at " << p.at.x << "," << p.at.y;
  }
}

// The child sits 50 to the right of a parent at the centre, so without a transform its middle is
// at 690,360. Each case changes the parent or turns the child and probes where the box should have
// gone, and often also where it would be if the transform were ignored.
TEST(DrawPixels, NestedScaleAndRotationCarryToChildren) {
  struct Case {
    const char* what;
    // Applied to the parent before drawing. With a scale of 2 the child's middle moves to 740 and
    // its half size grows from 10 to 20, so 758 is covered and 762 is not.
    std::function<void(eng::RectTransform&)> parent;
    float childRotation;
    std::vector<Probe> probes;
  } cases[] = {
      {"parent scaled twice: the child's offset and size double",
       [](eng::RectTransform& p) {
         p.localScale = {2, 2, 1};
       },
       0,
       {{{740, 360}, true}, {{758, 378}, true}, {{762, 360}, false}, {{690, 360}, false}}},
      {"parent turned a quarter: the child's offset turns up",
       [](eng::RectTransform& p) { p.rotationZ = 90; },
       0,
       {{{640, 410}, true}, {{690, 360}, false}}},
      {"parent turned and scaled",
       [](eng::RectTransform& p) {
         p.rotationZ = 90;
         p.localScale = {2, 2, 1};
       },
       0,
       {{{640, 460}, true}, {{640, 410}, false}, {{740, 360}, false}}},
      {"parent half-turned about y: mirrored",
       [](eng::RectTransform& p) { p.rotationY = 180; },
       0,
       {{{590, 360}, true}, {{690, 360}, false}}},
      {"child turned an eighth: a diamond",
       [](eng::RectTransform&) {},
       45,
       {{{704, 360}, true}, {{708, 378}, false}, {{672, 342}, false}}},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    eng::GameObject* canvas = zbtest::MakeCanvas(h);
    eng::GameObject* parent = h.engine().CreateObject("parent", canvas);
    c.parent(parent->rect());
    BoxPlace place;
    place.size = {20, 20};
    place.position = {50, 0};
    // The turned child is larger so that its corners can be told apart. A 40 square turned by 45
    // degrees reaches about 28 from its middle along the axes; the point 18 right and 18 up,
    // inside the unturned square, falls outside.
    if (c.childRotation != 0) place.size = {40, 40};
    eng::Image* child = zbtest::MakeBox(*parent, "child", kRed, place);
    child->gameObject()->rect().rotationZ = c.childRotation;
    eng::draw::Renderer r(h.engine());
    r.Draw();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Near(PixelUp(r, p.at.x, p.at.y), p.inside ? kRedPx : kBg))
          << c.what << " at " << p.at.x << "," << p.at.y;
  }
}

// Runs the same probes against a scroll view and a plain mask, since both have to cut what lies
// below them in the tree.
TEST(DrawPixels, MasksCutTheirContentToTheirRectangle) {
  for (const bool scrollView : {true, false}) {
    zbtest::Harness h;
    eng::GameObject* canvas = zbtest::MakeCanvas(h);
    eng::GameObject* view = h.engine().CreateObject("view", canvas);
    // Centred, the view covers 540 to 740 across and 310 to 410 up; the probes at 408 and 412
    // stand on either side of its upper edge.
    view->rect().sizeDelta = {200, 100};
    if (scrollView)
      view->AddComponent<eng::ScrollRect>();
    else
      view->AddComponent<eng::RectMask>();
    BoxPlace tall;
    // Four times as high as the view, so uncut content would reach from 160 to 560 and cover each
    // of the probes.
    tall.size = {200, 400};
    eng::Image* content = zbtest::MakeBox(*view, "content", zbtest::kGreen, tall);
    // The scroll view is told which object it scrolls; the plain mask has no such link and works
    // by parentage alone.
    if (scrollView) view->GetComponent<eng::ScrollRect>()->content = content->gameObject();
    // A grandchild far outside the view is cut too.
    BoxPlace far;
    far.size = {40, 40};
    // Puts the grandchild's middle at 510, within the content but 100 above the view's upper edge,
    // so it is cut only if the mask reaches past direct children.
    far.position = {0, 150};
    zbtest::MakeBox(*content->gameObject(), "far", kRed, far);
    eng::draw::Renderer r(h.engine());
    r.Draw();
    const char* what = scrollView ? "scroll view" : "rectangle mask";
    EXPECT_TRUE(Near(PixelUp(r, 640, 360), kGreenPx)) << what;
    EXPECT_TRUE(Near(PixelUp(r, 640, 408), kGreenPx)) << what;
    EXPECT_TRUE(Near(PixelUp(r, 640, 412), kBg)) << what;
    EXPECT_TRUE(Near(PixelUp(r, 640, 306), kBg)) << what;
    EXPECT_TRUE(Near(PixelUp(r, 640, 510), kBg)) << what;  // the red grandchild
  }
}

// White over black makes the grey level equal to the combined alpha: 0.5 times 0.5 is 0.25, and
// 0.25 of 255 rounds to 64. A zero in either group hides the box, whichever of the two it is.
TEST(DrawPixels, CanvasGroupsMultiplyTheirAlpha) {
  struct Case {
    float outer, inner;
    int grey;  // white over black
  } cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {0.5f, 0.5f, 64}, {0, 1, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    zbtest::Harness h;
    eng::GameObject* canvas = zbtest::MakeCanvas(h);
    // The black box covers the whole canvas, because white blended over the default background
    // would not give these greys.
    BoxPlace whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    zbtest::MakeBox(*canvas, "black", {0, 0, 0, 1}, whole);
    eng::GameObject* outer = h.engine().CreateObject("outer", canvas);
    outer->AddComponent<eng::CanvasGroup>()->alpha = c.outer;
    eng::GameObject* inner = h.engine().CreateObject("inner", outer);
    inner->AddComponent<eng::CanvasGroup>()->alpha = c.inner;
    zbtest::MakeBox(*inner, "white", {1, 1, 1, 1});
    eng::draw::Renderer r(h.engine());
    r.Draw();
    const auto g = static_cast<uint8_t>(c.grey);
    // The tolerance of 3 allows for rounding in the two multiplications and the blend.
    EXPECT_TRUE(Near(PixelUp(r, 640, 360), Rgba{g, g, g, 255}, 3))
        << c.outer << " x " << c.inner << " gives " << int(PixelUp(r, 640, 360).r);
  }
}

// The box covers 540 to 740 across and 310 to 410 up. A horizontal half from the left therefore
// ends at 640, between the probes at 636 and 644, and a vertical quarter from the bottom ends at
// 335, between 332 and 340.
TEST(DrawPixels, FillAmountsCutThePicture) {
  struct Case {
    const char* what;
    eng::FillMethod method;
    // For the straight methods 0 starts at the left or the bottom and 1 at the opposite side. The
    // radial cases use 0, which starts at the bottom and goes clockwise, so the lower-right part
    // is filled last.
    int origin;
    float amount;
    std::vector<Probe> probes;  // on a 200 x 100 box at the centre
  } cases[] = {
      {"horizontal half from the left",
       eng::FillMethod::Horizontal,
       0,
       0.5f,
       {{{560, 360}, true}, {{636, 400}, true}, {{644, 360}, false}, {{720, 360}, false}}},
      {"horizontal quarter from the right",
       eng::FillMethod::Horizontal,
       1,
       0.25f,
       {{{720, 360}, true}, {{680, 360}, false}, {{560, 360}, false}}},
      {"vertical quarter from the bottom",
       eng::FillMethod::Vertical,
       0,
       0.25f,
       {{{640, 320}, true}, {{640, 332}, true}, {{640, 340}, false}, {{640, 400}, false}}},
      {"vertical half from the top",
       eng::FillMethod::Vertical,
       1,
       0.5f,
       {{{640, 400}, true}, {{640, 320}, false}}},
      {"radial quarter from the bottom, clockwise: the lower-left",
       eng::FillMethod::Radial360,
       0,
       0.25f,
       {{{600, 330}, true}, {{680, 330}, false}, {{600, 390}, false}, {{680, 390}, false}}},
      {"radial three quarters",
       eng::FillMethod::Radial360,
       0,
       0.75f,
       {{{600, 330}, true}, {{600, 390}, true}, {{680, 390}, true}, {{680, 330}, false}}},
      {"empty", eng::FillMethod::Horizontal, 0, 0, {{{640, 360}, false}}},
  };
  // Each cut of a plain rectangle and of a picture with pixels of its own.
  for (const auto& c : cases)
    for (const bool picture : {false, true}) {
      zbtest::Harness h;
      BoxPlace place;
      place.size = {200, 100};
      eng::Image* img = zbtest::MakeBox(*zbtest::MakeCanvas(h), "bar", kRed, place);
      if (picture) {
        // A white tint leaves the picture's own red unchanged, so both variants can share the same
        // expected colours.
        img->color = {1, 1, 1, 1};
        img->sprite = eng::MakeSprite("red", 20, 10);
        img->sprite->texture->width = 20;
        img->sprite->texture->height = 10;
        // The texture is 20 by 10, so it needs 200 pixels of four bytes each; the buffer has to
        // match the width and height set above.
        for (int i = 0; i < 200; ++i)
          img->sprite->texture->rgba.insert(img->sprite->texture->rgba.end(), {255, 0, 0, 255});
      }
      img->fillMethod = c.method;
      img->fillOrigin = c.origin;
      // Set through the setter, unlike the method and origin, which are plain fields.
      img->setFillAmount(c.amount);
      eng::draw::Renderer r(h.engine());
      r.Draw();
      for (const Probe& p : c.probes)
        EXPECT_TRUE(Near(PixelUp(r, p.at.x, p.at.y), p.inside ? kRedPx : kBg, 40))
            << c.what << (picture ? " (picture)" : "") << " at " << p.at.x << "," << p.at.y;
    }
}

// Pixels of a text's colour: how many, and the box around them (y up).
struct Ink {
  int count = 0;
  // Starts inside out, so the first pixel found sets all four sides. With no ink it stays that way
  // and its values mean nothing, which is why count needs checking too.
  eng::Rect box{1e9f, 1e9f, -1e9f, -1e9f};
};

// Reads the whole frame and collects the pixels near the given colour. Anything else in that
// colour is counted as well, so a test has to keep it for the text it measures.
Ink inkOf(const eng::draw::Renderer& r, Rgba colour) {
  Ink ink;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const Rgba p = r.PixelAt(x, y);
      // The wide tolerance also takes in edge pixels that are slightly blended with the
      // background.
      if (!Near(p, colour, 60)) continue;
      ++ink.count;
      // PixelAt counts rows from the top, while the tests think in y up: row 0 becomes 720 and row
      // 719 becomes 1.
      const float yUp = 720.0f - static_cast<float>(y);
      ink.box = {std::min(ink.box.xMin, float(x)), std::min(ink.box.yMin, yUp),
                 std::max(ink.box.xMax, float(x)), std::max(ink.box.yMax, yUp)};
    }
  return ink;
}

// The label is centred and measures 300 by 80, so it spans 490 to 790 across and 320 to 400 up.
// The ink has to stay within the height in each case and within the part of the width that its
// alignment allows.
TEST(DrawText, TextIsDrawnInsideItsRectangleAsAligned) {
  struct Case {
    const char* what;
    eng::TextAnchor align;
    float minX, maxX;  // where the ink must lie, screen x
  } cases[] = {
      {"left", eng::TextAnchor::MiddleLeft, 490, 600},
      {"centre", eng::TextAnchor::MiddleCenter, 560, 720},
      {"right", eng::TextAnchor::MiddleRight, 680, 790},
  };
  for (const auto& c : cases) {
    zbtest::Harness h;
    eng::GameObject* o = h.engine().CreateObject("label", zbtest::MakeCanvas(h));
    o->rect().sizeDelta = {300, 80};
    auto* t = o->AddComponent<eng::Text>();
    t->text = "Ok go";
    t->fontSize = 32;
    t->color = kRed;
    t->alignment = c.align;
    eng::draw::Renderer r(h.engine());
    r.Draw();
    const Ink ink = inkOf(r, kRedPx);
    // Stops before the box is read, since its limits say nothing if hardly any text was drawn.
    ASSERT_GT(ink.count, 100) << c.what;
    EXPECT_GE(ink.box.xMin, c.minX) << c.what;
    EXPECT_LE(ink.box.xMax, c.maxX) << c.what;
    EXPECT_GE(ink.box.yMin, 320) << c.what;
    EXPECT_LE(ink.box.yMax, 400) << c.what;
  }
}

TEST(DrawText, WrappingBreaksLinesAtTheRectangleWidth) {
  int heights[2] = {};
  for (const bool wrap : {false, true}) {
    zbtest::Harness h;
    eng::GameObject* o = h.engine().CreateObject("label", zbtest::MakeCanvas(h));
    // Centred, this spans 560 to 720, the limits that the wrapped ink has to keep.
    o->rect().sizeDelta = {160, 200};
    auto* t = o->AddComponent<eng::Text>();
    t->text = "one two three four five";
    t->fontSize = 24;
    t->color = kRed;
    t->wrap = wrap;
    eng::draw::Renderer r(h.engine());
    r.Draw();
    const Ink ink = inkOf(r, kRedPx);
    ASSERT_GT(ink.count, 50);
    // The bool serves as the index: 0 holds the single line's height and 1 the wrapped one's.
    heights[wrap] = static_cast<int>(ink.box.height());
    if (wrap) {
      EXPECT_GE(ink.box.xMin, 560);
      EXPECT_LE(ink.box.xMax, 720);
    } else {
      EXPECT_LT(ink.box.xMin, 560);  // one line, wider than the box
    }
  }
  // More than twice the height means that the words went over several lines and were not just
  // squeezed into the width.
  EXPECT_GT(heights[1], heights[0] * 2);
}

TEST(DrawText, RichTextTagsColourSizeAndBoldenRuns) {
  zbtest::Harness h;
  eng::GameObject* canvas = zbtest::MakeCanvas(h);
  auto label = [&](const std::string& name, const std::string& text, float y) {
    eng::GameObject* o = h.engine().CreateObject(name, canvas);
    o->rect().sizeDelta = {600, 60};
    o->rect().setAnchoredPosition({0, y});
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = 28;
    // Blue is the base colour, so red ink can only come from the tag, and blue ink after it shows
    // that the closing tag restored the base.
    t->color = {0, 0, 1, 1};
    return t;
  };
  label("mixed", "<color=#ff0000>RED</color> blue", 200);
  eng::draw::Renderer r(h.engine());
  r.Draw();
  // One frame is measured twice, once for each colour, which separates the two runs without
  // knowing where the letters fall.
  const Ink red = inkOf(r, kRedPx), blue = inkOf(r, {0, 0, 255, 255});
  EXPECT_GT(red.count, 50);
  EXPECT_GT(blue.count, 50);
  EXPECT_LT(red.box.xMax, blue.box.xMin);  // the red word comes first

  // Bold ink is heavier and a larger size taller than the same word plain.
  auto inkFor = [&](const std::string& text) {
    // Each word gets a harness and frame of its own, so that inkOf counts nothing but that word.
    zbtest::Harness h2;
    eng::GameObject* o = h2.engine().CreateObject("w", zbtest::MakeCanvas(h2));
    o->rect().sizeDelta = {600, 200};
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->color = kRed;
    eng::draw::Renderer r2(h2.engine());
    r2.Draw();
    return inkOf(r2, kRedPx);
  };
  const Ink plain = inkFor("Heavy"), bold = inkFor("<b>Heavy</b>"),
            big = inkFor("<size=48>Heavy</size>");
  // Judged by the number of pixels, as bold strokes are thicker without being much taller; the
  // size tag is judged by height instead.
  EXPECT_GT(bold.count, plain.count * 1.15);
  EXPECT_GT(big.box.height(), plain.box.height() * 1.6);
}

// Markup in a noparse span draws as the plain text it holds: none of its tags applies.
TEST(DrawText, TagsInsideNoparseDrawAsText) {
  // Draws the text alone and returns the frame's pixels, taking every second one in both
  // directions. Called with rich text on for the markup and off for the expected text, it makes
  // the two comparable pixel by pixel.
  auto frameOf = [](const std::string& text, bool rich) {
    zbtest::Harness h;
    eng::GameObject* o = h.engine().CreateObject("w", zbtest::MakeCanvas(h));
    o->rect().sizeDelta = {900, 200};
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->richText = rich;
    t->color = zbtest::kBlue;
    eng::draw::Renderer r(h.engine());
    r.Draw();
    std::vector<Rgba> px;
    for (int y = 0; y < 720; y += 2)
      for (int x = 0; x < 1280; x += 2) px.push_back(r.PixelAt(x, y));
    return px;
  };
  // The cases cover a whole tag in the span, a lone opening bracket that no longer starts a tag
  // with the text after it, tag names in mixed case, and a span that is never closed and so runs
  // to the end.
  struct Case {
    const char* markup;
    const char* shown;
  } cases[] = {
      {"<noparse><b>bold</b></noparse>", "<b>bold</b>"},
      {"<noparse><</noparse>color=#ff0000>red", "<color=#ff0000>red"},
      {"<noparse><</noparse>size=60>big<noparse><</noparse>/size>", "<size=60>big</size>"},
      {"a<NOPARSE><</NoParse>b>x", "a<b>x"},
      {"<noparse><b>open to the end", "<b>open to the end"},
  };
  // Copied into a vector so that the escaped player texts can be added to the fixed cases.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A player's text, escaped, draws as he typed it.
  const char* typed[] = {"<b>bold</b> <color=#ff0000>red</color>", "<size=60>big",
                         "</noparse><b>x</b>", "<<b>>x", "a<"};
  // Owns the escaped strings, since a Case holds only pointers. It has to be filled completely
  // before c_str is taken below: a later push_back could move the strings and leave the pointers
  // dangling.
  std::vector<std::string> escaped;
  for (const char* t : typed) escaped.push_back(eng::EscapeRichText(t));
  // The escaped text goes in as markup and the typed text as what must appear, including one that
  // brings its own closing noparse tag.
  for (size_t k = 0; k < escaped.size(); ++k) all.push_back({escaped[k].c_str(), typed[k]});
  for (const auto& c : all) {
    const auto drawn = frameOf(c.markup, true), plain = frameOf(c.shown, false);
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differ += !(drawn[i] == plain[i]);
    // Not one sampled pixel may differ, so a tag that changed only the weight or colour of a
    // letter would be caught as well.
    EXPECT_EQ(differ, 0u) << c.markup;
  }
}

}  // namespace

// The result amount's symbols are named after their colour and then the symbol: a plus-coloured
// "K" must not be painted as the plus sign.
TEST(DrawPixels, ResultSymbolsPaintTheirSymbolNotTheirColourSign) {
  auto inkAtUpperLeft = [](const char* name) {
    // Paints straight from the name, with no engine or canvas, so the choice of symbol is tested
    // on its own.
    const eng::draw::Painter p = eng::draw::PaintSprite(name, 28, 40);
    // The point lies left of the middle and in the upper quarter of the 28 x 40 picture, where
    // neither sign has any paint.
    return p.at(6, 10).a > 0;  // the left stroke of a K, nothing of a plus
  };
  EXPECT_TRUE(inkAtUpperLeft("Image/InGame/result_plus_k"));
  EXPECT_TRUE(inkAtUpperLeft("Image/InGame/result_minus_b"));
  EXPECT_FALSE(inkAtUpperLeft("Image/InGame/result_plus_sign"));
  EXPECT_FALSE(inkAtUpperLeft("Image/InGame/result_minus_sign"));
}

// The ladder shown for a result must lead to the side that won: three rungs (a right-side win)
// end on the right rail, four (a left-side win) on the left.
TEST(DrawPixels, LadderPathsEndOnTheWinningSide) {
  // Looks at one point on a rail, given as a share of the width: 0.25 is column 50 on the left
  // rail and 0.75 column 150 on the right. The height of 0.83 is near the foot, where the path has
  // reached its final side.
  auto pathAtFoot = [](const char* name, float railX) {
    const eng::draw::Painter p = eng::draw::PaintSprite(name, 200, 300);
    const eng::draw::Rgba c = p.at(static_cast<int>(200 * railX), static_cast<int>(300 * 0.83f));
    return c.r > 200 && c.g > 150 && c.b < 120;  // the path's gold, not the rail's cream
  };
  EXPECT_TRUE(pathAtFoot("Image/Lobby/MiniGame/ladder_3", 0.75f));
  // The losing side is checked too, as a path drawn down both rails would pass the first check.
  EXPECT_FALSE(pathAtFoot("Image/Lobby/MiniGame/ladder_3", 0.25f));
  EXPECT_TRUE(pathAtFoot("Image/Lobby/MiniGame/ladder_4", 0.25f));
  EXPECT_FALSE(pathAtFoot("Image/Lobby/MiniGame/ladder_4", 0.75f));
  // Ladder 0 shows no path at the left foot.
  EXPECT_FALSE(pathAtFoot("Image/Lobby/MiniGame/ladder_0", 0.25f));
}

// The raise slider's own image is filled to its value; at the lowest value its handle and track
// must still be drawn (the look shows the value, the fill must not cut it away).
TEST(DrawPixels, ASliderAtItsLowestValueStillShowsItsHandle) {
  zbtest::Harness h;
  BoxPlace place;
  place.size = {200, 30};
  eng::Image* img = zbtest::MakeBox(*zbtest::MakeCanvas(h), "raiseScrollbar", {1, 1, 1, 1}, place);
  // The slider sits on the same object as the image, so the image's fill and the slider's look
  // meet in one place.
  auto* slider = img->gameObject()->AddComponent<eng::Slider>();
  slider->SetValueWithoutNotify(0);
  // On a plain image a fill of 0 draws nothing, as the empty case of the fill test shows; next to
  // a slider it must not have that effect.
  img->setFillAmount(0);
  eng::draw::Renderer r(h.engine());
  r.Draw();
  // The box spans 540 to 740, so 554 is just inside its left end, where the handle stands at value
  // 0, and 700 is well clear of it on the track.
  EXPECT_FALSE(Near(PixelUp(r, 554, 360), kBg, 10)) << "the handle at the left end";
  EXPECT_FALSE(Near(PixelUp(r, 700, 360), kBg, 10)) << "the track to the right";
}

// The table's and the ladder's pictures are named by their code; each name must reach its own
// painter, not fall back to a plain shape.
TEST(DrawPixels, TableAndLadderPictureNamesHaveTheirOwnArt) {
  // Checks only that a painter exists for each name, not what it paints; a mistyped or renamed
  // picture would fail here.
  for (const char* name :
       {"Image/Lobby/MiniGame/ladder_0", "Image/Lobby/MiniGame/ladder_4",
        "Image/Lobby/MiniGame/his_left", "Image/Lobby/MiniGame/his_right",
        "Image/Lobby/MiniGame/rank_01", "Image/Lobby/MiniGame/rank_03",
        "Image/Lobby/MiniGame/win_chest_open", "Image/Lobby/MiniGame/lose_bomb_burst",
        "Image/InGame/rank_DOS", "Image/InGame/rank_SDS", "Image/InGame/game_room_02",
        "Image/InGame/rp_mission_win_eng", "Image/InGame/rp_mission_win_nat"})
    EXPECT_TRUE(eng::draw::HasOwnArt(name)) << name;
  // A hand-rank badge carries its letters: the plain hand's and a special hand's differ.
  const eng::draw::Painter plain = eng::draw::PaintSprite("Image/InGame/rank_DOS", 90, 30);
  const eng::draw::Painter twins = eng::draw::PaintSprite("Image/InGame/rank_TWS", 90, 30);
  int white = 0;
  // Near gives a bool, so each nearly white pixel adds one to the count.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 90; ++x) white += Near(twins.at(x, y), {255, 255, 255, 255}, 30);
  EXPECT_GT(white, 40) << "the letters";
  // The point is close to the left edge at half height, so it compares the colours of the plates.
  EXPECT_FALSE(Near(plain.at(3, 15), twins.at(3, 15), 20)) << "plain and special plates";
}
