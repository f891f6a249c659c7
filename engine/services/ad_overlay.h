#pragma once
// The ads' overlay: a canvas above everything in the active scene with the banner, the big
// banner, the full-screen ad with its countdown and "CloseAd" control, and the notice. It counts
// the ad service's countdown down each frame and is rebuilt in the next scene when a load takes
// it away while something is still on screen.
#include "engine/core/game_object.h"

namespace engine::services {

class AdService;

class AdOverlay : public Component {
 public:
  /// Canvas order of the overlay: above every game canvas.
  static constexpr int kSortOrder = 1000;
  /// The banner's box, centred at the top edge (canvas units): layouts keep it free.
  static constexpr glm::vec2 kBannerSize{320.0f, 50.0f};

  /// Shows the service's state in `scene`, building the overlay first when something is to be shown.
  static void sync(Scene& scene, const AdService& ads);

  void update() override;
  void on_destroy() override;

 private:
  void build();
  void refresh(const AdService& ads);

  Ref<GameObject> banner_, big_banner_, panel_, title_, countdown_, progress_, notice_, notice_text_;
  Ref<GameObject> card_, card_countdown_, card_progress_;
};

}  // namespace engine::services
