/*
 * Follows text from font measurement through line breaking and layout to the cached texture, and
 * checks partial image fills. The lower steps are tested on their own first, with plain functions
 * and no scene. The layout tests then place a Text in a live canvas and compare its lines with the
 * same measuring and shaping functions, so they do not depend on exact glyph widths. The localizer
 * and its direction flag outlive a single Text, so the test that sets them also puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/ui/arabic_shaping.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/localizer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_cache.h"
#include "engine/ui/text_layout.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::ui::FontStyle;
using engine::ui::measure_text;
using engine::ui::Rect;

// "مرحبا بك في اللعبة": welcome to the game, four words.
const std::string kArabic =
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83 \xD9\x81\xD9\x8A "
    "\xD8\xA7\xD9\x84\xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9";

TEST(Fonts, MeasureAndRenderWithoutAWindow) {
  ASSERT_FALSE(engine::ui::font_path(FontStyle::regular).empty());
  const glm::ivec2 hello = measure_text("Hello", FontStyle::regular, 32);
  EXPECT_GT(hello.x, 40);
  EXPECT_GE(hello.y, 32);
  EXPECT_GT(measure_text("Hello", FontStyle::bold, 32).x, hello.x);
  // Widths are whole pixels, so doubling the size only roughly doubles the width; 4 px of slack
  // absorbs the rounding.
  EXPECT_NEAR(measure_text("Hello", FontStyle::regular, 64).x, 2 * hello.x, 4);
  // Tabular digits: counters never jitter.
  EXPECT_EQ(measure_text("1111", FontStyle::bold, 40).x, measure_text("8888", FontStyle::bold, 40).x);

  const engine::ui::TextBitmap bmp = engine::ui::render_text("Hello", FontStyle::regular, 32);
  ASSERT_FALSE(bmp.empty());
  // Layout sizes its boxes from measure_text, so a bitmap of another width would be stretched or
  // cut.
  EXPECT_EQ(bmp.width, hello.x);
  int inked = 0;
  // Starts at byte 3 and steps by 4 to read only the alpha of each RGBA pixel, counting those that
  // are nearly opaque.
  for (std::size_t i = 3; i < bmp.rgba.size(); i += 4) inked += bmp.rgba[i] > 200;
  EXPECT_GT(inked, 50);
  EXPECT_TRUE(engine::ui::render_text("", FontStyle::regular, 32).empty());

  // A window dragged through hundreds of sizes: fonts keep opening without holding a file each,
  // and measure the same after.
  const auto open_files = [] {
    // Each entry in this directory is one open descriptor. The iterator's own descriptor is in
    // both counts and cancels out. Where the directory does not exist, the error code keeps the
    // constructor from throwing and the count is 0.
    std::error_code ec;
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd", ec),
                         std::filesystem::directory_iterator());
  };
  const auto files_before = open_files();
  // Opens 394 sizes, so keeping even one file per size would go far past the allowance of 3 below.
  for (int px = 6; px < 400; ++px) ASSERT_GT(measure_text("Hello", FontStyle::bold, px).x, 0) << px;
  EXPECT_LT(open_files() - files_before, 4);
  EXPECT_EQ(measure_text("Hello", FontStyle::regular, 32), hello);
}

TEST(Fonts, CoverEveryPresentationFormTheShaperMakes) {
  const std::u32string shaped = engine::ui::shape_arabic_line(engine::ui::utf8_to_utf32(kArabic));
  // An empty result would let the loop pass without checking a single glyph.
  ASSERT_FALSE(shaped.empty());
  for (char32_t c : shaped) {
    EXPECT_TRUE(engine::ui::font_has_glyph(FontStyle::regular, c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(engine::ui::font_has_glyph(FontStyle::bold, c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(LineBreaking, BreaksAtSpacesInLogicalOrder) {
  // Stands in for a width test: a line fits when it has at most 10 bytes, so the expected breaks
  // can be counted by hand.
  const auto fits = [](std::string_view line) { return line.size() <= 10; };
  using Lines = std::vector<std::string>;
  // "one two" is 7 bytes and adding " three" makes 13, so it breaks there; "three four" is exactly
  // 10 and still fits.
  EXPECT_EQ(engine::ui::break_lines("one two three four", true, fits), (Lines{"one two", "three four"}));
  EXPECT_EQ(engine::ui::break_lines("one two three four", false, fits), (Lines{"one two three four"}));
  // A single word of 20 letters is over the limit but is kept whole on its own line, as there is
  // no space to break at.
  EXPECT_EQ(engine::ui::break_lines("supercalifragilistic ok", true, fits), (Lines{"supercalifragilistic", "ok"}));
  // An empty line between two newlines is kept, and so is the double space inside a line that
  // fits.
  EXPECT_EQ(engine::ui::break_lines("a\n\nb  c", true, fits), (Lines{"a", "", "b  c"}));
  // Empty text gives one empty line, not an empty list.
  EXPECT_EQ(engine::ui::break_lines("", true, fits), (Lines{""}));
}

class TextLayout : public ::testing::Test {
 protected:
  // Makes a centred label of the given size in canvas units. At the fixture's default 1280×720 one
  // unit is one pixel, which lets the tests compare boxes directly with measure_text. The scene
  // owns the returned component.
  engine::ui::Text& text(const std::string& s, glm::vec2 size) {
    auto& o = ui.scene->create("Label", ui.canvas_object);
    engine::ui::rect_transform(o).place({0.5f, 0.5f}, {0, 0}, size);
    auto& t = o.add_component<engine::ui::Text>();
    t.text = s;
    return t;
  }
  ui_test::UiFixture ui;
};

TEST_F(TextLayout, WrapsToTheRectAndAlignsEachLine) {
  auto& t = text("Ride to the finish line", {200, 300});
  t.font_size = 30;
  t.alignment = engine::ui::TextAlign::upper_left;
  const auto lines = t.layout();
  ASSERT_GE(lines.size(), 2u);
  const Rect rect = engine::ui::rect_transform(t.game_object()).local_rect();
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(line.box.size().x, 200.5f) << line.display;
    EXPECT_FLOAT_EQ(line.box.min.x, rect.min.x);
    // Rejoining the lines with single spaces shows that wrapping neither lost, repeated nor
    // reordered a word.
    joined += (joined.empty() ? "" : " ") + line.display;
  }
  EXPECT_EQ(joined, "Ride to the finish line");
  EXPECT_FLOAT_EQ(lines.front().box.max.y, rect.max.y);
  // y grows upwards here, so the last line's top must lie no higher than the first line's bottom.
  EXPECT_LT(lines.back().box.max.y, lines.front().box.min.y + 0.01f);

  t.alignment = engine::ui::TextAlign::middle_right;
  // Wrapping and shrinking both have to be off, as either one would keep the line within the 200
  // units it is meant to overflow.
  t.wrap = false;
  t.shrink_to_fit = false;
  const auto one = t.layout();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(one[0].box.max.x, rect.max.x);
  EXPECT_NEAR(one[0].box.center().y, rect.center().y, 0.01f);
  EXPECT_GT(one[0].box.size().x, 200.0f) << "unwrapped text overflows";
}

// A word too wide for its button shrinks until it fits, but never below its floor.
TEST_F(TextLayout, WordsTooWideForTheRectShrinkToFit) {
  auto& t = text("SETTINGS", {150, 60});
  t.font_size = 40;
  t.style = FontStyle::bold;
  ASSERT_GT(measure_text("SETTINGS", FontStyle::bold, 40).x, 150) << "the case needs a word that overflows";
  const auto& lines = t.layout();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].pixel_size, 40);
  // The floor is 60 % of the font size: 0.6 × 40 = 24.
  EXPECT_GE(lines[0].pixel_size, 24);
  EXPECT_LE(lines[0].box.size().x, 150.5f);
  // The size is measured again at the reduced pixel size, not scaled down from the width at 40.
  EXPECT_EQ(lines[0].pixels, measure_text("SETTINGS", FontStyle::bold, lines[0].pixel_size));

  t.text = "SUPERCALIFRAGILISTIC";
  EXPECT_EQ(t.layout()[0].pixel_size, 24) << "stops at 60 % and overflows";
  // font_size itself stays 40 while the text shrinks, so a shorter string starts again from the
  // full size.
  t.text = "OK";
  EXPECT_EQ(t.layout()[0].pixel_size, 40) << "a word that fits keeps its size";
}

// Arabic is broken in logical order and each line reordered on its own: the first words of the
// sentence are on the first line, and every line is the shaped form of its own words.
TEST_F(TextLayout, ArabicWrapsInLogicalOrderThenShapesEachLine) {
  const std::string first = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83";           // welcome you
  const std::string second = "\xD9\x81\xD9\x8A \xD8\xA7\xD9\x84\xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9";  // to the game
  // Measures the shaped form, because joined letters can differ in width from the logical ones.
  const auto width = [](const std::string& s) {
    return static_cast<float>(
        measure_text(engine::ui::shape_arabic_line(std::string_view(s)), FontStyle::regular, 32).x);
  };
  // Only 2 units wider than the longer expected line, so the break must fall between the second
  // and third words.
  auto& t = text(kArabic, {std::max(width(first), width(second)) + 2.0f, 200});
  EXPECT_TRUE(t.resolved_right_to_left()) << "Arabic is shaped whatever the flag";
  const auto lines = t.layout();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].display, engine::ui::shape_arabic_line(std::string_view(first)));
  EXPECT_EQ(lines[1].display, engine::ui::shape_arabic_line(std::string_view(second)));
  // Display strings hold presentation forms only, nothing from the logical Arabic block.
  for (const auto& line : lines)
    for (char32_t c : engine::ui::utf8_to_utf32(line.display))
      EXPECT_TRUE(c == U' ' || (c >= 0xFE70 && c <= 0xFEFC)) << std::hex << static_cast<unsigned>(c);
}

TEST_F(TextLayout, RelaysOutWhenTheLanguageOrSizeChanges) {
  auto& t = text("Play", {300, 100});
  t.localization_key = "play";
  EXPECT_EQ(t.layout().at(0).display, "Play");
  // Answers every key with the same string, so the label changes with no edit to the Text itself;
  // layout() has to notice that on its own.
  engine::ui::set_localizer([](std::string_view) { return std::string("\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8"); });
  engine::ui::set_localized_right_to_left(true);
  EXPECT_EQ(t.layout().at(0).display,
            engine::ui::shape_arabic_line(std::string_view("\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8")));
  // Puts both settings back, for the tests that follow and to check that the label returns to its
  // own string.
  engine::ui::set_localizer({});
  engine::ui::set_localized_right_to_left(false);
  EXPECT_EQ(t.layout().at(0).display, "Play");

  const float w = t.layout().at(0).box.size().x;
  t.font_size = 64;
  EXPECT_NEAR(t.layout().at(0).box.size().x, 2 * w, 2.0f);
}

TEST(TextTextures, AreMadeOncePerStringAndFreedWhenIdle) {
  int made = 0, freed = 0;
  // The two callbacks replace real texture creation and deletion, so eviction can be counted
  // without a graphics context. Each id is the running count of textures made, which shows whether
  // a get() built a new one or reused an old one.
  engine::ui::TextCache cache(
      [&](const engine::ui::TextKey&) {
        return engine::ui::TextTexture{static_cast<unsigned>(++made), {1, 1}};
      },
      [&](engine::ui::TextTexture&) { ++freed; }, /*capacity=*/2, /*max_idle_frames=*/3);
  const engine::ui::TextKey a{"a", FontStyle::regular, 20}, b{"b", FontStyle::regular, 20}, c{"c", FontStyle::bold, 20};
  EXPECT_EQ(cache.get(a).id, 1u);
  EXPECT_EQ(cache.get(a).id, 1u);
  EXPECT_EQ(cache.get({"a", FontStyle::regular, 21}).id, 2u) << "another pixel size is another texture";
  cache.end_frame();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(cache.hits(), 1u);

  cache.get(b);
  cache.get(c);
  cache.end_frame();  // four entries, capacity two: the two least recently used go
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(freed, 2);
  // Neither remaining entry is fetched again, so three more frames bring both to the idle limit,
  // and freed goes from 2 to 4.
  for (int i = 0; i < 3; ++i) cache.end_frame();
  EXPECT_EQ(cache.size(), 0u) << "idle entries are freed";
  EXPECT_EQ(freed, 4);
}

TEST(ImageFill, CoversTheFilledShareOnly) {
  using engine::ui::FillMethod;
  using engine::ui::FillOrigin;
  struct Case {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    // The sample point as a share of the image: u runs from the left edge and v from the bottom
    // edge.
    float amount, u, v;
    bool covered;
  };
  // Radial amounts are shares of a full turn about the centre. From the top clockwise, (0.9, 0.5)
  // lies at 0.25 and is covered by 0.26, while (0.1, 0.5) lies at 0.75 and is not. From the bottom
  // clockwise the left side comes first, so (0.1, 0.5) is at 0.25 and (0.9, 0.5) at 0.75. With no
  // fill method the amount is ignored and the whole image counts.
  const Case cases[] = {
      {FillMethod::horizontal, FillOrigin::left, true, 0.3f, 0.2f, 0.5f, true},
      {FillMethod::horizontal, FillOrigin::left, true, 0.3f, 0.4f, 0.5f, false},
      {FillMethod::horizontal, FillOrigin::right, true, 0.3f, 0.8f, 0.5f, true},
      {FillMethod::horizontal, FillOrigin::right, true, 0.3f, 0.6f, 0.5f, false},
      {FillMethod::vertical, FillOrigin::bottom, true, 0.5f, 0.5f, 0.4f, true},
      {FillMethod::vertical, FillOrigin::top, true, 0.5f, 0.5f, 0.4f, false},
      // Radial from the top, clockwise: a quarter reaches the right-hand side, not the left.
      {FillMethod::radial, FillOrigin::top, true, 0.26f, 0.9f, 0.5f, true},
      {FillMethod::radial, FillOrigin::top, true, 0.26f, 0.1f, 0.5f, false},
      {FillMethod::radial, FillOrigin::top, true, 0.26f, 0.6f, 0.9f, true},
      {FillMethod::radial, FillOrigin::top, true, 0.26f, 0.4f, 0.9f, false},
      {FillMethod::radial, FillOrigin::top, false, 0.26f, 0.1f, 0.5f, true},
      {FillMethod::radial, FillOrigin::bottom, true, 0.51f, 0.1f, 0.5f, true},
      {FillMethod::radial, FillOrigin::bottom, true, 0.49f, 0.9f, 0.5f, false},
      {FillMethod::radial, FillOrigin::left, true, 0.0f, 0.5f, 0.5f, false},
      {FillMethod::radial, FillOrigin::left, true, 1.0f, 0.3f, 0.2f, true},
      {FillMethod::none, FillOrigin::left, true, 0.0f, 0.3f, 0.2f, true},
  };
  // One image serves every case, so each pass must set all four fill properties or it would
  // inherit the previous case's.
  engine::ui::Image image;
  for (const Case& c : cases) {
    image.fill_method = c.method;
    image.fill_origin = c.origin;
    image.fill_clockwise = c.clockwise;
    image.set_fill_amount(c.amount);
    EXPECT_EQ(image.fill_covers(c.u, c.v), c.covered) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin)
                                                      << " amount " << c.amount << " at (" << c.u << ", " << c.v << ")";
  }
  // Amounts outside 0 to 1 are clamped when set: 3 becomes 1 and −1 becomes 0.
  image.set_fill_amount(3.0f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 1.0f);
  image.set_fill_amount(-1.0f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 0.0f);
}

}  // namespace
