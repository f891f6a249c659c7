/*
 * Reads a language file and turns its JSON into a LocaleTable, checking the type of every field it
 * uses. read_locale_file fetches the text and parse_locale does the checking, so text from
 * elsewhere can be parsed too. The first problem ends the parse with nullopt and a message; a
 * half-filled table is never returned.
 */
#include "engine/services/locale_table.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_file.h"

namespace engine::services {

std::optional<LocaleTable> read_locale_file(const std::filesystem::path& file, std::string& error) {
  const std::string name = file.string();
  std::string why;
  const auto text = read_data_file(file, why);
  if (!text) {
    error = name + ": " + why;
    return std::nullopt;
  }
  // The file's stem is the language: "Arabic.json" must hold the table for "Arabic".
  return parse_locale(*text, file.stem().string(), name, error);
}

std::optional<LocaleTable> parse_locale(std::string_view text, const std::string& language, const std::string& name,
                                        std::string& error) {
  // The false turns exceptions off, so bad JSON comes back as a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = name + ": not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = name + ": the top level must be an object";
    return std::nullopt;
  }
  LocaleTable table;
  table.language = language;
  // The field is optional, but when present it must match, which catches a file copied under
  // another name.
  if (auto it = root.find("language"); it != root.end()) {
    if (!it->is_string() || it->get<std::string>() != table.language) {
      error = name + ": \"language\" must be the string \"" + table.language + "\" (the file's name)";
      return std::nullopt;
    }
  }
  if (auto it = root.find("right_to_left"); it != root.end()) {
    if (!it->is_boolean()) {
      error = name + ": \"right_to_left\" must be true or false";
      return std::nullopt;
    }
    table.right_to_left = it->get<bool>();
  }
  auto terms = root.find("terms");
  if (terms == root.end() || !terms->is_object()) {
    error = name + ": \"terms\" must be an object of key: text";
    return std::nullopt;
  }
  for (auto it = terms->begin(); it != terms->end(); ++it) {
    // One term that isn't a string rejects the whole file.
    if (!it.value().is_string()) {
      error = name + ": term \"" + it.key() + "\" must be a string";
      return std::nullopt;
    }
    table.terms.emplace(it.key(), it.value().get<std::string>());
  }
  return table;
}

}  // namespace engine::services
