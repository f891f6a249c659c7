#include "engine/ui/gl/batcher.h"

#include <algorithm>

namespace engine::ui::gl {

namespace {
// How far back a quad looks for a batch to join: a frame's UI is a few hundred quads, and past
// this many batches the search would cost more than the state change it saves.
constexpr std::size_t kLookBack = 48;
}  // namespace

void Batcher::clear() { count_ = 0; }

bool Batcher::touches(const Batch& b, const PixelRect& pixels) const {
  if (!b.bounds.overlaps(pixels)) return false;
  return std::any_of(b.pixels.begin(), b.pixels.end(), [&](const PixelRect& r) { return r.overlaps(pixels); });
}

std::size_t Batcher::add(Key key, const PixelRect& pixels) {
  const std::size_t stop = count_ > kLookBack ? count_ - kLookBack : 0;
  for (std::size_t i = count_; i > stop; --i) {
    Batch& b = batches_[i - 1];
    if (b.key == key) {
      b.bounds.add(pixels);
      b.pixels.push_back(pixels);
      return i - 1;
    }
    if (touches(b, pixels)) break;
  }
  if (count_ == batches_.size()) batches_.emplace_back();
  Batch& b = batches_[count_];
  b.key = key;
  b.bounds = {};
  b.bounds.add(pixels);
  b.pixels.clear();
  b.pixels.push_back(pixels);
  return count_++;
}

}  // namespace engine::ui::gl
