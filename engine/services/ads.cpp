/*
 * Plays out ad requests locally, with a mode deciding whether each is shown, completed at once or
 * refused. One slot holds the ad or notice on screen with its remaining time; the two banners are
 * separate flags. A request fills the slot, tick() or close() empties it, and each change goes
 * through sync_display(), which updates the game hold and the overlay. Rewards reach subscribers
 * through the runtime's queue. A countdown advances only while something calls tick(), which the
 * overlay does each frame.
 */
#include "engine/services/ads.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_overlay.h"
#include "engine/services/links.h"
#include "engine/services/service_access.h"

namespace engine::services {

// Unset and empty both mean quiet. The match is exact, so "Quiet" logs the warning and falls back.
AdMode ad_mode_from_env() {
  const char* env = std::getenv("SWITCHBACK_ADS");
  if (!env || !*env) return AdMode::quiet;
  const std::string_view v(env);
  if (v == "quiet") return AdMode::quiet;
  if (v == "simulate") return AdMode::simulate;
  if (v == "instant") return AdMode::instant;
  if (v == "unavailable") return AdMode::unavailable;
  log::warning("SWITCHBACK_ADS=", v, " is not quiet, simulate, instant or unavailable: quiet ads");
  return AdMode::quiet;
}

std::string_view ad_mode_name(AdMode mode) {
  switch (mode) {
    case AdMode::quiet: return "quiet";
    case AdMode::simulate: return "simulate";
    case AdMode::instant: return "instant";
    case AdMode::unavailable: return "unavailable";
  }
  return "simulate";
}

namespace {
std::string_view showing_name(AdShowing s) {
  switch (s) {
    case AdShowing::none: return "none";
    case AdShowing::interstitial: return "interstitial";
    case AdShowing::exit_ad: return "exit_ad";
    case AdShowing::rewarded: return "rewarded";
    case AdShowing::notice: return "notice";
  }
  return "none";
}

// Percent-encoding for a mailto: query: everything but the unreserved characters, so a space
// is written "%20".
std::string url_escape(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 give valid indexes into the hex digits. Each byte is escaped
  // by itself: ':' is 0x3A, so 3 and 10 give "%3A".
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

AdService::AdService(AdMode mode) : mode_(mode) {}

AdService::~AdService() = default;

// The show and hide requests are recorded before they are decided on, so the list also holds those
// that were dropped or refused.
void AdService::record(std::string request) {
  log::debug("ads: ", request);
  if (requests_.size() >= kRequestsKept) requests_.erase(requests_.begin());  // the latest tell the story
  requests_.push_back(std::move(request));
}

void AdService::initialize(bool consent) {
  record(consent ? "initialize consent" : "initialize no-consent");
  consent_ = consent;
  initialized_ = true;
  // The flags are set first because without a runtime the handlers run inside this call. A second
  // initialize() notifies them again.
  post_to(false);
}

std::uint64_t AdService::subscribe_rewarded_completed(Handler handler, Ref<Component> owner) {
  // Remembers whether an owner was given: later an empty reference alone could not tell "no owner"
  // from "owner destroyed", and deliver() skips only the latter.
  const bool has_owner = static_cast<bool>(owner);
  subscribers_.push_back(Subscriber{next_id_, true, std::move(handler), owner, has_owner});
  return next_id_++;
}

std::uint64_t AdService::subscribe_initialized(Handler handler, Ref<Component> owner) {
  const bool has_owner = static_cast<bool>(owner);
  subscribers_.push_back(Subscriber{next_id_, false, std::move(handler), owner, has_owner});
  // Both kinds of subscription draw on one counter, so an id is enough for unsubscribe() to find
  // the right one.
  return next_id_++;
}

void AdService::unsubscribe(std::uint64_t id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

// Only recorded: rewarded_ready() does not depend on it.
void AdService::load_rewarded(int placement) { record("load_rewarded " + std::to_string(placement)); }

bool AdService::rewarded_ready() const { return mode_ != AdMode::unavailable && showing_ != AdShowing::rewarded; }

// Overwrites whatever is in the slot, so callers first rule out what must not be replaced. The
// fields are set before sync_display(), which reads them for the hold and the overlay.
void AdService::begin(AdShowing what, double seconds) {
  showing_ = what;
  remaining_ = seconds;
  duration_ = seconds;
  sync_display();
}

void AdService::show_rewarded() {
  record("show_rewarded");
  // A notice is not in this list, so a new request replaces it. A dropped request changes no
  // counter.
  if (showing_ == AdShowing::rewarded || showing_ == AdShowing::interstitial || showing_ == AdShowing::exit_ad) {
    log::info("ads: an ad is already on screen; the video request is dropped");
    return;
  }
  if (mode_ == AdMode::unavailable) {
    ++counts_.rewarded_unavailable;
    notice_ = "No video available right now.\nPlease try again later.";
    begin(AdShowing::notice, kNoticeSeconds);
    return;
  }
  ++counts_.rewarded_shown;
  // Nothing goes on screen: the video counts as shown and completed, and the reward is posted
  // straight away.
  if (mode_ == AdMode::instant) {
    ++counts_.rewarded_completed;
    post_to(true);
    return;
  }
  begin(AdShowing::rewarded, mode_ == AdMode::quiet ? kQuietRewardedSeconds : kRewardedSeconds);
}

void AdService::show_interstitial(int placement) {
  record("show_interstitial " + std::to_string(placement));
  // A running rewarded video is left alone, since begin() would overwrite it and its outcome would
  // be lost.
  if (mode_ == AdMode::unavailable || showing_ == AdShowing::rewarded) return;
  // Counted in quiet and instant mode too, where nothing is displayed.
  ++counts_.interstitials;
  if (mode_ == AdMode::simulate) begin(AdShowing::interstitial, kInterstitialSeconds);
  else log::info("ads: interstitial ", placement, " completes at once");
}

void AdService::show_exit_ad() {
  record("show_exit_ad");
  if (mode_ == AdMode::unavailable || showing_ == AdShowing::rewarded) return;
  ++counts_.exit_ads;
  if (mode_ == AdMode::simulate) begin(AdShowing::exit_ad, kInterstitialSeconds);
  else log::info("ads: the exit ad completes at once");
}

void AdService::show_banner() {
  record("show_banner");
  // The flag is kept in every mode; whether a banner is drawn is the overlay's decision.
  banner_ = true;
  sync_display();
}

void AdService::hide_banner() {
  record("hide_banner");
  banner_ = false;
  sync_display();
}

void AdService::show_big_banner(BannerSide side) {
  record(side == BannerSide::left ? "show_big_banner left" : "show_big_banner right");
  big_banner_ = true;
  big_banner_side_ = side;
  sync_display();
}

void AdService::hide_big_banner() {
  record("hide_big_banner");
  big_banner_ = false;
  sync_display();
}

std::string AdService::feedback_mailto(std::string_view product, std::string_view platform) {
  // Product "Game" on "Linux" gives the subject "Issues%20With%3A%20Game%20Platform%3A%20Linux"
  // once escaped. The address goes in unescaped.
  const std::string subject = "Issues With: " + std::string(product) + " Platform: " + std::string(platform);
  return "mailto:" + link_settings().support_email + "?subject=" + url_escape(subject) +
         "&body=" + url_escape("Please Type Your Feedback Below");
}

void AdService::send_feedback_email() {
  record("send_feedback_email");
  ++counts_.feedback_emails;
  const LinkSettings& s = link_settings();
  links().open(feedback_mailto(s.product_name, s.platform_name));
}

// Ends a pending video without waiting for its countdown; false means there was none and nothing
// changed.
bool AdService::answer(bool complete) {
  if (!pending()) return false;
  finish_rewarded(complete);
  return true;
}

void AdService::close() {
  switch (showing_) {
    // Closing a video puts a notice in its place, so a second close() is needed to clear the
    // screen early.
    case AdShowing::rewarded: finish_rewarded(false); return;
    case AdShowing::none: return;
    default:
      showing_ = AdShowing::none;
      remaining_ = 0.0;
      sync_display();
  }
}

void AdService::finish_rewarded(bool complete) {
  if (complete) {
    ++counts_.rewarded_completed;
    // The slot is emptied and the hold released before the reward is posted, so a handler can
    // request the next video without being dropped.
    showing_ = AdShowing::none;
    remaining_ = 0.0;
    sync_display();
    post_to(true);
    return;
  }
  ++counts_.rewarded_closed;
  log::info("ads: the video was closed before its end: no reward");
  notice_ = "The video was closed early.\nNo reward this time.";
  // Subscribers are not told of an early close; they hear only of completed videos.
  begin(AdShowing::notice, kNoticeSeconds);
}

void AdService::tick(double unscaled_dt) {
  if (showing_ == AdShowing::none) return;
  remaining_ -= unscaled_dt;
  // The tolerance absorbs rounding: ten steps of 0.1 taken from 1.0 leave about 1.4e-16, which
  // would otherwise cost another frame.
  if (remaining_ > 1e-9) return;
  remaining_ = 0.0;
  if (showing_ == AdShowing::rewarded) {
    finish_rewarded(true);
  } else {
    showing_ = AdShowing::none;
    sync_display();
  }
}

// Handlers normally run later from the runtime's queue, not inside the request. Without a runtime
// they run at once.
void AdService::post_to(bool rewarded) {
  Runtime* runtime = Runtime::current_or_null();
  if (!runtime) {
    deliver(rewarded);
    return;
  }
  // The queued task holds a plain this pointer, so it checks the weak reference first and does
  // nothing if the service has gone.
  std::weak_ptr<bool> alive = alive_;
  runtime->post([this, alive, rewarded] {
    if (alive.lock()) deliver(rewarded);
  });
}

void AdService::deliver(bool rewarded) {
  // Handlers may subscribe or unsubscribe others: walk a copy and check each is still there.
  const std::vector<Subscriber> now = subscribers_;
  for (const Subscriber& s : now) {
    if (s.rewarded != rewarded) continue;
    if (s.has_owner && !s.owner) continue;
    // Looked up in the live list by id, so a handler removed by an earlier one is not called. One
    // added during the walk is not in the copy and waits for the next delivery.
    const bool still =
        std::any_of(subscribers_.begin(), subscribers_.end(), [&](const Subscriber& x) { return x.id == s.id; });
    if (still && s.handler) s.handler();
  }
}

// Notices and banners are left out, so the game runs on beneath them.
bool AdService::holds_game() const {
  return showing_ == AdShowing::interstitial || showing_ == AdShowing::exit_ad || showing_ == AdShowing::rewarded;
}

void AdService::sync_display() {
  Runtime* runtime = Runtime::current_or_null();
  // Done before the early returns, so the hold follows the state even with no scene to draw in. An
  // existing hold is kept when one full-screen ad replaces another.
  if (!holds_game()) hold_.reset();
  else if (!hold_ && runtime) hold_ = runtime->hold_game();
  if (mode_ == AdMode::instant) return;
  if (!runtime || !runtime->active_scene()) return;
  AdOverlay::sync(*runtime->active_scene(), *this);
}

nlohmann::json AdService::report() const {
  nlohmann::json j;
  j["mode"] = ad_mode_name(mode_);
  j["initialized"] = initialized_;
  j["consent"] = consent_;
  j["banner"] = banner_;
  // Null when hidden, otherwise the side.
  j["big_banner"] =
      big_banner_ ? nlohmann::json(big_banner_side_ == BannerSide::left ? "left" : "right") : nlohmann::json();
  j["showing"] = showing_name(showing_);
  j["pending"] = pending();
  j["remaining"] = remaining_;
  j["interstitials"] = counts_.interstitials;
  j["exit_ads"] = counts_.exit_ads;
  j["rewarded_shown"] = counts_.rewarded_shown;
  j["rewarded_completed"] = counts_.rewarded_completed;
  j["rewarded_closed"] = counts_.rewarded_closed;
  j["rewarded_unavailable"] = counts_.rewarded_unavailable;
  j["feedback_emails"] = counts_.feedback_emails;
  j["requests"] = requests_;
  return j;
}

AdService& ads() {
  // The factory passes no mode, so a service made here starts in its default one.
  return service_or_default<AdService>("ad service", [] { return new AdService(); });
}

}  // namespace engine::services
