#pragma once
// One language's table of terms as read from assets/locale/<Language>.json:
//   {"language": "Arabic", "right_to_left": true, "terms": {"menu.play": "...", ...}}
// Reading and checking only; the localization service holds the tables and the current language.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

struct LocaleTable {
  std::string language;
  bool right_to_left = false;
  std::map<std::string, std::string, std::less<>> terms;
};

/// Reads one locale file. On failure returns nullopt and sets `error` to a line naming the file
/// and what is wrong in it.
std::optional<LocaleTable> read_locale_file(const std::filesystem::path& file, std::string& error);
/// Parses the text of a locale file for `language`; `name` names the file in `error`.
std::optional<LocaleTable> parse_locale(std::string_view text, const std::string& language, const std::string& name,
                                        std::string& error);

}  // namespace engine::services
