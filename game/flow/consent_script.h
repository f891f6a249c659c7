#pragma once
// ConsentScript: the privacy question on the menu's first start. Its first child is the dialog,
// with links to the privacy policy and the terms. Either answer is remembered, starts the ad
// service with that answer and opens the prize wheel; only Yes starts the social SDK. Later starts
// ask nothing and start the ad service with the answer given then.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class ConsentScript : public engine::Component {
 public:
  /// The terms-and-conditions page opened by openTermPolicy (set by the scene).
  std::string TermConditionsLink;

  /// The player agrees: remembered, ads with consent, the wheel opens, the social SDK starts.
  void Yes();
  /// The player declines: remembered, ads without consent, the wheel opens.
  void No();
  /// Opens the privacy policy in the browser.
  void openPrivacyPolicy();
  /// Opens TermConditionsLink in the browser.
  void openTermPolicy();

  void start() override;
  void on_destroy() override;

 private:
  /// Starts the ad service with `consent`; once it is up, a rewarded video is loaded for placement 4.
  void InitilizedSDKs(bool consent);
  void answer(bool consent);

  engine::Ref<engine::GameObject> dilog;
  std::uint64_t initialized_subscription_ = 0;
};

}  // namespace game
