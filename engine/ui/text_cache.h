#pragma once
// Rendered strings kept as textures: a string is rasterised once per (text, style, pixel size)
// and reused every frame it is drawn. Entries unused for a while, or beyond the capacity, are
// freed at the end of a frame, least recently used first.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/ui/font.h"

namespace engine::ui {

struct TextKey {
  std::string text;
  FontStyle style = FontStyle::regular;
  int pixel_size = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextTexture {
  unsigned id = 0;        ///< GL texture name (0: nothing to draw)
  glm::ivec2 size{0, 0};  ///< pixels
};

class TextCache {
 public:
  using Make = std::function<TextTexture(const TextKey&)>;
  using Free = std::function<void(TextTexture&)>;

  /// `make` rasterises and uploads; `free` releases what make returned.
  TextCache(Make make, Free free, std::size_t capacity = 512, std::uint64_t max_idle_frames = 600);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture for `key`, made on first use. Valid until the next end_frame() or clear().
  const TextTexture& get(const TextKey& key);
  /// Ages entries and frees the idle and the least recently used beyond capacity.
  void end_frame();
  /// Frees every entry.
  void clear();

  std::size_t size() const { return entries_.size(); }
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }

 private:
  struct Hash {
    std::size_t operator()(const TextKey& k) const;
  };
  struct Entry {
    TextTexture texture;
    std::uint64_t last_used = 0;
  };

  Make make_;
  Free free_;
  std::size_t capacity_;
  std::uint64_t max_idle_;
  std::uint64_t frame_ = 0;
  std::uint64_t hits_ = 0, misses_ = 0;
  std::unordered_map<TextKey, Entry, Hash> entries_;
};

}  // namespace engine::ui
