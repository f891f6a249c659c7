/*
 * Reads a whole file into memory in 64 KiB chunks, once its path is known to exist and not be a
 * folder. Success leaves error untouched, so test the result, not the message.
 */
#include "engine/core/data_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> read_data_file(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot be read: " + (ec ? ec.message() : std::string("no such file"));
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    error = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char chunk[1 << 16];
  // The last read usually falls short and fails, yet gcount() still counts its bytes: 70000 bytes
  // arrive as 65536, then 4464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDataFileBytes) {
      error = "is larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MiB";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "cannot be read to the end";
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
