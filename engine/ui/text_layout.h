#pragma once
// Line breaking in logical order. Right-to-left strings are broken before they are shaped, and
// each line is shaped on its own, so words never move between lines when they are reordered.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Splits at every '\n' and, with `wrap`, greedily at spaces while `fits(candidate_line)` holds.
/// A word too long for a line gets a line of its own. Spaces at a break are dropped.
std::vector<std::string> break_lines(std::string_view logical, bool wrap,
                                     const std::function<bool(std::string_view line)>& fits);

}  // namespace engine::ui
