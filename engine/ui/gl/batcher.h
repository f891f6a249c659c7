#pragma once
// Files a frame's UI quads into as few draws as leave every pixel the same. A quad may join an
// earlier draw of the same program and texture when none of the draws queued since touches its
// pixels: two draws over different pixels give the same picture in either order, and a software
// GL keeps tens of KB of state for every draw whose program or texture differs from the last one
// until the frame is out (a menu of buttons, each a box, an icon, a shadow and a label, changes
// four times a button when drawn strictly in order).
#include <cstddef>
#include <vector>

#include "engine/render/gl/damage.h"

namespace engine::ui::gl {

class Batcher {
 public:
  struct Key {
    int program = -1;
    unsigned texture = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };

  /// Forgets every batch (keeps the memory for the next frame).
  void clear();
  /// Files a quad needing `key` and covering `pixels`; returns the index of the batch it is drawn
  /// in, the last of the batches it goes into (batches are drawn in index order, each batch's
  /// quads in the order they were filed).
  std::size_t add(Key key, const PixelRect& pixels);
  std::size_t size() const { return count_; }
  Key key(std::size_t batch) const { return batches_[batch].key; }

 private:
  struct Batch {
    Key key;
    PixelRect bounds;               // of every quad in the batch
    std::vector<PixelRect> pixels;  // each quad's
  };
  bool touches(const Batch& b, const PixelRect& pixels) const;

  std::vector<Batch> batches_;  // the first count_ are this frame's
  std::size_t count_ = 0;
};

}  // namespace engine::ui::gl
