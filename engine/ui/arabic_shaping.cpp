/*
 * Converts between UTF-8 and code points and turns a line of Arabic from reading order into the
 * glyph order a left-to-right renderer needs. The UTF-8 shape_arabic_line decodes, calls the code
 * point version and encodes again. That version first runs prepare_arabic, then lets FriBidi work
 * out directions, join and shape the letters, and reorder the line last. Lines without
 * right-to-left letters, and lines FriBidi fails on, come back prepared but not shaped.
 */
#include "engine/ui/arabic_shaping.h"

#include <vector>

#include <fribidi.h>

namespace engine::ui {
namespace {

bool is_diacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

// U+0663 is 3 past U+0660 and becomes '3'.
char32_t western_digit(char32_t c) {
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);  // Arabic-Indic
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);  // Extended (Persian) forms
  return c;
}

bool is_rtl_type(FriBidiCharType type) { return FRIBIDI_IS_RTL(type) && FRIBIDI_IS_STRONG(type); }

}  // namespace

std::u32string utf8_to_utf32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Continuation bytes that must follow the lead byte; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The last byte needed, at i + extra, must lie inside s. A lone 0xC3 at the end of the input
    // needs one more byte and gives U+FFFD.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: 5, 4 or 3 for extra 1, 2 or 3. For C3 A9, 0xC3 gives 3,
    // and 3 << 6 | 0x29 is U+00E9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so in C3 41 the 'A' after the bad lead byte is still decoded.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string utf32_to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool has_right_to_left(std::string_view utf8) {
  for (char32_t c : utf8_to_utf32(utf8))
    if (is_rtl_type(fribidi_get_bidi_type(c))) return true;
  return false;
}

bool needs_shaping(std::string_view utf8) {
  for (char32_t c : utf8_to_utf32(utf8)) {
    // Wider than has_right_to_left: a string of only Arabic-Indic digits has no right-to-left
    // letter, yet must be prepared so the digits become 0-9.
    const bool arabic_block = (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
                              (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    if (arabic_block || is_rtl_type(fribidi_get_bidi_type(c))) return true;
  }
  return false;
}

std::u32string prepare_arabic(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text)
    if (!is_diacritic(c)) out.push_back(western_digit(c));
  return out;
}

std::u32string shape_arabic_line(std::u32string_view text) {
  std::u32string prepared = prepare_arabic(text);
  const auto len = static_cast<FriBidiStrIndex>(prepared.size());
  if (len == 0) return prepared;

  std::vector<FriBidiChar> str(prepared.begin(), prepared.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> props(str.size());
  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());

  // A line with any right-to-left letter reads right to left as a whole, even when it starts with
  // a Latin word or a number; a line without one is left alone.
  bool rtl = false;
  for (FriBidiCharType t : types) rtl = rtl || is_rtl_type(t);
  if (!rtl) return prepared;
  FriBidiParType base = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
    return prepared;

  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  // Joining and shaping look at neighbours in reading order, so both run before the reordering.
  fribidi_get_joining_types(str.data(), len, props.data());
  fribidi_join_arabic(types.data(), len, levels.data(), props.data());
  fribidi_shape(flags, levels.data(), len, props.data(), str.data());
  // Reordering changes str in place; on failure the untouched prepared text is returned instead.
  if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) return prepared;

  // Ligatures (lam-alef) leave a zero-width filler where their second letter was.
  std::u32string out;
  out.reserve(str.size());
  for (FriBidiChar c : str)
    if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c));
  return out;
}

std::string shape_arabic_line(std::string_view utf8) { return utf32_to_utf8(shape_arabic_line(utf8_to_utf32(utf8))); }

}  // namespace engine::ui
