/*
 * Maps a text key to a texture, making it on a miss and stamping it with the current frame on each
 * use. Eviction waits for end_frame, so the map may outgrow its capacity during a frame.
 */
#include "engine/ui/text_cache.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

std::size_t TextCache::Hash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  h ^= static_cast<std::size_t>(k.pixel_size) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::size_t>(k.style) + 0x7F4A7C15u + (h << 6) + (h >> 2);
  return h;
}

TextCache::TextCache(Make make, Free free, std::size_t capacity, std::uint64_t max_idle_frames)
    : make_(std::move(make)),
      free_(std::move(free)),
      capacity_(std::max<std::size_t>(capacity, 1)),
      max_idle_(max_idle_frames) {}

TextCache::~TextCache() { clear(); }

const TextTexture& TextCache::get(const TextKey& key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    ++hits_;
    it->second.last_used = frame_;
    return it->second.texture;
  }
  ++misses_;
  Entry e{make_ ? make_(key) : TextTexture{}, frame_};
  // The result is stored even when its id is 0, so an empty texture is not made again while its
  // entry lasts.
  return entries_.emplace(key, e).first->second.texture;
}

void TextCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 with a limit of 600 goes at the end of frame 610.
    if (frame_ - it->second.last_used >= max_idle_) {
      if (free_) free_(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  if (entries_.size() > capacity_) {
    std::vector<std::pair<std::uint64_t, const TextKey*>> ages;
    ages.reserve(entries_.size());
    for (auto& [k, e] : entries_) ages.emplace_back(e.last_used, &k);
    const std::size_t excess = entries_.size() - capacity_;
    // Only a partition is needed: with 515 entries and a capacity of 512, the first three slots
    // hold the three oldest, in no set order.
    std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(excess - 1), ages.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pointers in ages lead to the map's own keys, so the keys are copied before erasing
    // destroys them.
    std::vector<TextKey> doomed;
    for (std::size_t i = 0; i < excess; ++i) doomed.push_back(*ages[i].second);
    for (const TextKey& k : doomed) {
      auto it = entries_.find(k);
      if (free_) free_(it->second.texture);
      entries_.erase(it);
    }
  }
  ++frame_;
}

void TextCache::clear() {
  if (free_)
    for (auto& [k, e] : entries_) free_(e.texture);
  entries_.clear();
}

}  // namespace engine::ui
