#pragma once
// Short notices for the player ("Screenshot saved to …", "Progress cannot be saved: …"): one
// line at the bottom of the screen over everything, for a few seconds of real time, one after
// the other. They outlive scene loads: a notice still due is shown again in the next scene.
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::ui {

struct Notice {
  std::string text;
  double seconds = 4.0;  ///< real time on screen
};

/// Queues `notice` behind those already waiting and shows it in the active scene when its turn
/// comes. Also logged at the info level.
void notify(Notice notice);
/// The notices waiting or showing, the one on screen first.
const std::vector<Notice>& pending_notices();
/// Drops every notice (tests).
void clear_notices();

/// The canvas showing the front notice (object "Notice", its text "NoticeText"). Made by notify().
class NoticeOverlay : public Component {
 public:
  static constexpr int kSortOrder = 1100;  ///< above the ads' overlay

  /// Builds the overlay in `scene` when notices are waiting and it has none.
  static void ensure_in(Scene& scene);

  void update() override;
  void on_destroy() override;

 private:
  void build();
  void refresh();

  Ref<GameObject> plate_, text_;
};

}  // namespace engine::ui
