#pragma once
// The ad service on the desktop: a stand-in that shows its ads as overlays drawn with the UI, so
// a player sees where an ad would run. Interstitials and the exit ad count down and close
// themselves; a rewarded video counts down and completes only when watched to the end: the
// "CloseAd" control closes it early and nothing is rewarded. Completion reaches the subscribers
// on the main thread, at the start of the next frame (the runtime's event queue), because the
// handlers write the settings store and load scenes. While an ad (interstitial, exit ad, rewarded
// video) is on screen the game stands still under it (Runtime::hold_game): its clock, physics,
// timers and countdowns wait for the ad to go.
//
// SWITCHBACK_ADS selects the behaviour: quiet (default, for a player: banners and interstitials
// draw nothing and complete at once, a rewarded video is a short card with a countdown and a close
// control), simulate (every ad drawn as a stand-in, full-screen, with its countdown), instant (a
// rewarded video completes in the next frame, nothing is drawn; tests) or unavailable (no video is
// ever ready; a notice says so).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace engine {
class Component;
class Runtime;
class Scene;
}  // namespace engine

namespace engine::services {

enum class AdMode { quiet, simulate, instant, unavailable };
enum class BannerSide { left, right };
/// What the overlay shows now.
enum class AdShowing { none, interstitial, exit_ad, rewarded, notice };

/// The mode named by SWITCHBACK_ADS (quiet when unset; unknown values log and stay quiet).
AdMode ad_mode_from_env();
/// The mode as SWITCHBACK_ADS spells it.
std::string_view ad_mode_name(AdMode mode);

class AdService {
 public:
  using Handler = std::function<void()>;

  /// Seconds a simulated ad runs before it closes (interstitial, exit ad) or completes (video).
  static constexpr double kInterstitialSeconds = 3.0;
  static constexpr double kRewardedSeconds = 5.0;
  /// The quiet stand-in's rewarded card.
  static constexpr double kQuietRewardedSeconds = 3.0;
  static constexpr double kNoticeSeconds = 2.5;

  explicit AdService(AdMode mode = ad_mode_from_env());
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  /// How ads behave (see SWITCHBACK_ADS above).
  AdMode mode() const { return mode_; }
  /// Changes the behaviour from the next request on.
  void set_mode(AdMode mode) { mode_ = mode; }

  /// Starts the service with the player's consent; the initialisation-success handlers run in
  /// the next frame.
  void initialize(bool consent);
  /// True once initialize ran.
  bool initialized() const { return initialized_; }
  /// The consent given to initialize.
  bool consent() const { return consent_; }
  /// Consent flag of the big-banner part.
  void set_big_banner_consent(bool consent) { big_banner_consent_ = consent; }
  /// The big-banner part's consent flag.
  bool big_banner_consent() const { return big_banner_consent_; }

  /// Handlers run on the main thread; a handler whose `owner` is gone is skipped. Returns an id.
  std::uint64_t subscribe_rewarded_completed(Handler handler, Ref<Component> owner = {});
  /// The same for the end of initialize.
  std::uint64_t subscribe_initialized(Handler handler, Ref<Component> owner = {});
  /// Removes a handler of either event; unknown ids are ignored.
  void unsubscribe(std::uint64_t id);

  /// Asks for a rewarded video to be loaded for `placement` (recorded; the stand-in is always loaded).
  void load_rewarded(int placement);
  /// True when a rewarded video can be shown now.
  bool rewarded_ready() const;
  /// Shows a rewarded video. Unavailable: a notice instead, and no completion ever.
  void show_rewarded();
  /// Shows an interstitial for `placement`; it closes itself (nothing while a video is pending).
  void show_interstitial(int placement);
  /// Shows the ad of the quit dialog; it closes itself like an interstitial.
  void show_exit_ad();
  /// Shows the small banner at the top of the screen (drawn only when simulating).
  void show_banner();
  /// Hides the small banner.
  void hide_banner();
  /// Shows the big banner on one side of the screen.
  void show_big_banner(BannerSide side);
  /// Hides the big banner.
  void hide_big_banner();
  /// True while the small banner is shown.
  bool banner_shown() const { return banner_; }
  /// True while the big banner is shown.
  bool big_banner_shown() const { return big_banner_; }
  /// The side the big banner was last shown on.
  BannerSide big_banner_side() const { return big_banner_side_; }

  /// Opens a feedback e-mail to the support address (a build setting) in the mail application.
  void send_feedback_email();
  /// The mailto: address send_feedback_email opens.
  static std::string feedback_mailto(std::string_view product, std::string_view platform);

  /// True while a rewarded video is on screen waiting to be watched or closed.
  bool pending() const { return showing_ == AdShowing::rewarded; }
  /// Answers the pending video as the player would: true = watched to the end, false = closed
  /// early. False when none is pending.
  bool answer(bool complete);
  /// Closes whatever the overlay shows (the "CloseAd" control).
  void close();
  /// What the overlay shows now.
  AdShowing showing() const { return showing_; }
  /// Seconds left on the overlay's countdown.
  double remaining() const { return remaining_; }
  /// The countdown's full length in seconds.
  double duration() const { return duration_; }
  /// The notice shown when no video could be played (or was closed early).
  const std::string& notice_text() const { return notice_; }

  /// Counts down the overlay on unscaled time; called by the overlay each frame.
  void tick(double unscaled_dt);
  /// Makes sure the active scene shows the ads' overlay as the state says (after a scene load),
  /// and that the game is held exactly while an ad is on screen.
  void sync_display();
  /// True while an ad is on screen (an interstitial, the exit ad, a rewarded video in either
  /// look): the game stands still under it.
  bool holds_game() const;

  /// Counters for the headless report.
  struct Counts {
    int interstitials = 0, exit_ads = 0, rewarded_shown = 0, rewarded_completed = 0, rewarded_closed = 0,
        rewarded_unavailable = 0, feedback_emails = 0;
  };
  /// How many ads of each kind ran so far.
  const Counts& counts() const { return counts_; }
  /// How many requests are kept: the counters above count them all.
  static constexpr std::size_t kRequestsKept = 256;
  /// The latest requests (at most kRequestsKept), in order ("show_interstitial 5", ...).
  const std::vector<std::string>& requests() const { return requests_; }
  /// State and counters as JSON for the runner's report.
  nlohmann::json report() const;

 private:
  struct Subscriber {
    std::uint64_t id;
    bool rewarded;  // else initialisation
    Handler handler;
    Ref<Component> owner;
    bool has_owner;
  };
  void record(std::string request);
  void begin(AdShowing what, double seconds);
  void finish_rewarded(bool complete);
  void post_to(bool rewarded);
  void deliver(bool rewarded);

  AdMode mode_;
  bool initialized_ = false;
  bool consent_ = false;
  bool big_banner_consent_ = false;
  bool banner_ = false;
  bool big_banner_ = false;
  BannerSide big_banner_side_ = BannerSide::right;
  AdShowing showing_ = AdShowing::none;
  double remaining_ = 0.0;
  double duration_ = 0.0;
  std::string notice_;
  std::vector<Subscriber> subscribers_;
  std::uint64_t next_id_ = 1;
  Counts counts_;
  std::vector<std::string> requests_;
  std::shared_ptr<void> hold_;  // the runtime's hold on the game while an ad shows
  // Lets posted events find out that the service is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The current runtime's ad service; one with default settings is registered (and logged) when
/// the app registered none.
AdService& ads();

}  // namespace engine::services
