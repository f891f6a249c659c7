#pragma once
// Where the game's data files live. The same binary runs from its build tree, from an install
// prefix (bin/switchback next to share/switchback/) or from wherever SWITCHBACK_ASSETS points.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::assets {

/// The places looked at, in order: $SWITCHBACK_ASSETS when set, <exe>/../share/switchback, the
/// source tree's assets/ the binary was built from.
std::vector<std::filesystem::path> candidates();
/// The first candidate that holds the game's data (a folder with levels/ and locale/), found once
/// and kept for the process. Empty when none does.
const std::filesystem::path& root();
/// `root() / relative`; with no root, the relative path itself (the read then fails and is logged).
std::filesystem::path path(const std::filesystem::path& relative);
/// One line for the player naming every place looked at; empty when the root was found.
std::string missing_message();
/// Forgets the root found, so the next call looks again (tests that change SWITCHBACK_ASSETS).
void forget_root();

}  // namespace engine::assets
