#include <gtest/gtest.h>

#include "engine/ui/arabic_shaping.h"

namespace {

using engine::ui::shape_arabic_line;

struct ShapeCase {
  const char* name;
  std::u32string logical;
  std::u32string visual;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ArabicShaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaping, GivesPresentationFormsInVisualOrder) {
  EXPECT_EQ(shape_arabic_line(std::u32string_view(GetParam().logical)), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Words, ArabicShaping,
                         ::testing::Values(
                             // meem reh hah beh alef: initial, final, initial, medial, final, right to left
                             ShapeCase{"marhaba", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
                             // the same word with fatha, sukun and tanween: diacritics are dropped before joining
                             ShapeCase{"diacritics", U"\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627",
                                       U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
                             // seen lam alef meem: lam-alef becomes one final ligature and its filler is removed
                             ShapeCase{"salam", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
                             // Arabic-Indic three becomes 3 and stays at the right, where the line starts
                             ShapeCase{"digits", U"\u0663 \u0646\u062C\u0648\u0645", U"\uFEE1\uFEEE\uFEA0\uFEE7 3"},
                             ShapeCase{"number keeps its order", U"\u0661\u0662\u0660", U"120"},
                             // a Latin word inside an Arabic line keeps its own order, on the left
                             ShapeCase{"mixed", U"\u0645\u0631\u062D\u0628\u0627 Bob",
                                       U"Bob \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
                             // "level 12": the number keeps its left-to-right order at the left end of the line
                             ShapeCase{"word and number", U"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12",
                                       U"12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
                             // closing punctuation ends up at the left; brackets are mirrored so they still enclose
                             ShapeCase{"punctuation", U"\u0633\u0644\u0627\u0645!", U"!\uFEE1\uFEFC\uFEB3"},
                             ShapeCase{"brackets", U"(\u0633\u0644\u0627\u0645)", U"(\uFEE1\uFEFC\uFEB3)"},
                             // digits alone still become Western ones
                             ShapeCase{"digits alone", U"\u0664\u0660", U"40"},
                             ShapeCase{"latin untouched", U"Level 12!", U"Level 12!"}, ShapeCase{"empty", U"", U""}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(ArabicText, Utf8RoundTripAndInvalidBytes) {
  const std::string s = "a\xD8\xB3\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, seen, euro, emoji
  EXPECT_EQ(engine::ui::utf8_to_utf32(s), (std::u32string{U'a', 0x0633, 0x20AC, 0x1F600}));
  EXPECT_EQ(engine::ui::utf32_to_utf8(engine::ui::utf8_to_utf32(s)), s);
  EXPECT_EQ(engine::ui::utf8_to_utf32("\xFF"
                                      "a\xD8"),
            (std::u32string{0xFFFD, U'a', 0xFFFD}));
  EXPECT_TRUE(engine::ui::has_right_to_left("play \xD8\xB3"));
  EXPECT_FALSE(engine::ui::has_right_to_left("play 123"));
  EXPECT_TRUE(engine::ui::needs_shaping("\xD9\xA1\xD9\xA2"));  // Arabic-Indic 12
  EXPECT_FALSE(engine::ui::needs_shaping("Level 12"));
  // The UTF-8 entry point agrees with the code-point one.
  EXPECT_EQ(shape_arabic_line(std::string_view("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")),
            engine::ui::utf32_to_utf8(U"\uFEE1\uFEFC\uFEB3"));
}

}  // namespace
