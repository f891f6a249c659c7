/*
 * Splits a string into paragraphs at newlines and fills each line with words until the caller's
 * predicate refuses the next one. The predicate owns all measuring, so this code knows nothing of
 * fonts.
 */
#include "engine/ui/text_layout.h"

namespace engine::ui {

std::vector<std::string> break_lines(std::string_view logical, bool wrap,
                                     const std::function<bool(std::string_view line)>& fits) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = logical.find('\n', start);
    const std::string_view paragraph =
        logical.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // A paragraph kept whole retains its spaces exactly; the branch below collapses runs of them.
    if (!wrap || paragraph.find(' ') == std::string_view::npos || fits(paragraph)) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        const std::size_t space = paragraph.find(' ', i);
        const std::string_view word =
            paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
        i = space == std::string_view::npos ? paragraph.size() : space + 1;
        if (word.empty()) continue;
        // A line's first word is taken untested, so an overlong word cannot stall the loop.
        if (line.empty()) {
          line = word;
          continue;
        }
        std::string candidate = line + ' ' + std::string(word);
        if (fits(candidate)) {
          line = std::move(candidate);
        } else {
          lines.push_back(std::move(line));
          line = word;
        }
      }
      // If five characters fit, "aa bb cc" gives "aa bb" and then "cc" here.
      lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    // A trailing newline leaves an empty last paragraph, which becomes an empty line.
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine::ui
