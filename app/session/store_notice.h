#pragma once
// Tells the player, once per cause, when progress cannot be saved: the settings file is
// read-only, the disk is full, a folder stands where the file should be. Lives in every scene
// and watches the store each frame, so a disk that fills up mid-run is told as well as a file
// that could not be opened at start.
#include <string>

#include "engine/core/component.h"

namespace app {

class StoreNotice : public engine::Component {
 public:
  void update() override;
};

/// Adds the store's watch to `scene` (run after each scene's builder).
void add_store_notice(engine::Scene& scene);

}  // namespace app
