#pragma once
// Arabic for display: the font draws left to right and knows nothing of joining, so strings are
// shaped here to presentation forms in visual order. Diacritics are dropped and Arabic-Indic
// digits become 0-9 first, as the interface shows them. Lines are broken in logical order by the
// caller (see engine/ui/text_layout.h) and each line is shaped on its own.
#include <string>
#include <string_view>

namespace engine::ui {

/// True when the UTF-8 string holds a right-to-left letter (Arabic, Hebrew ...).
bool has_right_to_left(std::string_view utf8);
/// True when the string must go through shape_arabic_line before it is drawn: it holds a
/// right-to-left letter or anything else from the Arabic blocks (Arabic-Indic digits, marks).
bool needs_shaping(std::string_view utf8);
/// Removes diacritics (U+064B-065F, U+0670, U+06D6-06ED) and maps Arabic-Indic digits to 0-9.
std::u32string prepare_arabic(std::u32string_view text);
/// One line of logical UTF-8 to presentation forms in visual order (fillers removed).
std::string shape_arabic_line(std::string_view utf8);
/// The same on code points (for tests and callers that hold UTF-32).
std::u32string shape_arabic_line(std::u32string_view text);
/// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string utf8_to_utf32(std::string_view utf8);
/// Code points to UTF-8; surrogates and values past U+10FFFF become U+FFFD.
std::string utf32_to_utf8(std::u32string_view text);

}  // namespace engine::ui
