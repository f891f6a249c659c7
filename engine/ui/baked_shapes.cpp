#include "engine/ui/baked_shapes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>

#include "engine/core/asset_dir.h"

namespace engine::ui {
namespace {

// Layout: the magic, then little-endian u32 fields: texture size, shape count, and per shape its
// data's offset from the start of the file and its length (0 for the analytic shapes); then the
// data, two bytes a texel in rows from the top: the shade (the texture repeats it in red, green
// and blue) and the alpha.
constexpr std::array<char, 8> kMagic{'S', 'W', 'B', 'S', 'H', 'A', 'P', 'E'};
constexpr std::size_t kCount = static_cast<std::size_t>(Shape::count);

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

std::uint32_t get_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::size_t header_size() { return kMagic.size() + 8 + kCount * 8; }

// Shade and alpha of each texel of an RGBA image.
std::string pack(const std::vector<std::uint8_t>& rgba) {
  std::string out(rgba.size() / 2, '\0');
  for (std::size_t t = 0, n = rgba.size() / 4; t < n; ++t) {
    out[t * 2] = static_cast<char>(rgba[t * 4]);
    out[t * 2 + 1] = static_cast<char>(rgba[t * 4 + 3]);
  }
  return out;
}

}  // namespace

bool write_baked_shapes(const std::filesystem::path& file, int size, std::string& error) {
  std::string header(kMagic.begin(), kMagic.end());
  put_u32(header, static_cast<std::uint32_t>(size));
  put_u32(header, static_cast<std::uint32_t>(kCount));
  std::string data;
  for (std::size_t i = 0; i < kCount; ++i) {
    const auto shape = static_cast<Shape>(i);
    const std::string packed = is_analytic(shape) ? std::string() : pack(rasterize_shape_distance(shape, size));
    put_u32(header, packed.empty() ? 0u : static_cast<std::uint32_t>(header_size() + data.size()));
    put_u32(header, static_cast<std::uint32_t>(packed.size()));
    data += packed;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << header << data;
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::vector<std::uint8_t> read_baked_shape(const std::filesystem::path& file, Shape shape, int size) {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= kCount || is_analytic(shape) || size <= 0) return {};
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> header(header_size());
  if (!in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) return {};
  if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) return {};
  const unsigned char* fields = header.data() + kMagic.size();
  if (get_u32(fields) != static_cast<std::uint32_t>(size) || get_u32(fields + 4) != kCount) return {};
  const std::uint32_t offset = get_u32(fields + 8 + index * 8);
  const std::uint32_t length = get_u32(fields + 12 + index * 8);
  const std::size_t texels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  if (offset == 0 || length != texels * 2) return {};
  std::vector<unsigned char> packed(length);
  in.seekg(offset);
  if (!in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(length))) return {};
  std::vector<std::uint8_t> rgba(texels * 4);
  for (std::size_t t = 0; t < texels; ++t) {
    rgba[t * 4] = rgba[t * 4 + 1] = rgba[t * 4 + 2] = packed[t * 2];
    rgba[t * 4 + 3] = packed[t * 2 + 1];
  }
  // A file baked by other shape code must not stand in for this code's shapes: the middle row,
  // computed again, has to match.
  const int row = size / 2;
  const std::vector<std::uint8_t> check = rasterize_shape_distance_rows(shape, size, row, 1);
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(size) * 4;
  if (std::memcmp(check.data(), rgba.data() + at, check.size()) != 0) return {};
  return rgba;
}

std::vector<std::uint8_t> baked_shape(Shape shape) {
  static const std::vector<std::filesystem::path> files = [] {
    std::vector<std::filesystem::path> found;
    if (const auto& root = assets::root(); !root.empty()) found.push_back(root / "ui" / "shapes.bin");
#ifdef SWITCHBACK_SHAPES_BUILD_FILE
    found.emplace_back(SWITCHBACK_SHAPES_BUILD_FILE);
#endif
    std::erase_if(found, [](const std::filesystem::path& f) {
      std::error_code ec;
      return !std::filesystem::is_regular_file(f, ec);
    });
    return found;
  }();
  for (const auto& file : files)
    if (auto rgba = read_baked_shape(file, shape, kShapeTextureSize); !rgba.empty()) return rgba;
  return {};
}

}  // namespace engine::ui
