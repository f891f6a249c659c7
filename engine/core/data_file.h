#pragma once
// Reading the game's data files (levels, bikes, locale tables, scripts) with one set of clear
// refusals: a missing file, a folder in its place, a file too large to be one of ours.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Larger than any data file the game ships by far; a bigger one is a mistake, not a level.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

/// The whole of `path`, or nothing with `error` saying why ("cannot be read: No such file or
/// directory", "is a folder, not a file", "is larger than 16 MiB") without the path itself.
std::optional<std::string> read_data_file(const std::filesystem::path& path, std::string& error);

}  // namespace engine
