/*
 * Displays the ad service's state as objects on one canvas and feeds that service its frame time.
 * The static entry point finds or builds the overlay in a scene, then refreshes it. After that
 * each frame ticks the service, which may end an ad and call back into the same entry point, and
 * refreshes again. The service owns all the state. The overlay keeps references to the objects it
 * switches or rewrites, so a new one can be built at any moment from the service alone.
 */
#include "engine/services/ad_overlay.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localizer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::services {
namespace {

// Null without a runtime or a registered service, so every caller has to test the result.
AdService* registered_ads() {
  Runtime* runtime = Runtime::current_or_null();
  return runtime ? runtime->service<AdService>() : nullptr;
}

// Every box gets the 18 unit corner radius whatever its shape; a caller wanting another sets it
// afterwards, as the reward card does with 24. Placement is also left to the caller.
GameObject& box(Scene& scene, GameObject& parent, const char* name, glm::vec4 colour, ui::Shape shape) {
  GameObject& o = scene.create(name, &parent);
  auto& image = o.add_component<ui::Image>();
  image.color = colour;
  image.shape = shape;
  image.corner_radius = 18.0f;
  return o;
}

// Fills its parent at first; a caller that needs a smaller area calls place() or stretch() again
// on the returned object.
GameObject& label(Scene& scene, GameObject& parent, const char* name, const char* text, int size,
                  glm::vec4 colour = glm::vec4(1.0f)) {
  GameObject& o = scene.create(name, &parent);
  ui::rect_transform(o).stretch();
  auto& t = o.add_component<ui::Text>();
  t.text = text;
  t.font_size = size;
  t.color = colour;
  t.style = ui::FontStyle::bold;
  return o;
}

// The "CloseAd" control: a round button with a cross, at the parent's top-right corner.
void close_control(Scene& scene, GameObject& parent, glm::vec2 inset) {
  GameObject& o = box(scene, parent, "CloseAd", ui::rgb(0xffffff, 0.9f), ui::Shape::circle);
  ui::rect_transform(o).place({1.0f, 1.0f}, -inset, {64.0f, 64.0f});
  GameObject& cross = box(scene, o, "Cross", ui::rgb(0x202020), ui::Shape::cross);
  // Insets of 16 on each side of the 64 unit circle leave a 32 unit cross.
  ui::rect_transform(cross).stretch({16.0f, 16.0f}, {16.0f, 16.0f});
  // The cross lies over the button, so it opts out of raycasts and leaves the tap to the circle
  // that carries the click handler.
  cross.get_component<ui::Image>()->raycast_target = false;
  // The handler captures nothing and looks the service up at the click, so it cannot hold a stale
  // pointer. The same control serves the panel, the notice and the card, because close() decides
  // by what is showing.
  o.add_component<ui::Button>().add_on_click([] {
    if (AdService* ads = registered_ads()) ads->close();
  });
}

// Calls set_active() just on a change, since refresh() runs every frame. An empty reference is
// ignored.
void show(const Ref<GameObject>& o, bool visible) {
  if (o && o->active_self() != visible) o->set_active(visible);
}

void set_text(const Ref<GameObject>& o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->get_component<ui::Text>(); t && t->text != text) t->text = text;
}

}  // namespace

namespace {
// The quiet stand-in draws no banner: a desktop player sees nothing where a phone shows one.
bool banners_drawn(const AdService& ads) { return ads.mode() == AdMode::simulate; }
}  // namespace

void AdOverlay::sync(Scene& scene, const AdService& ads) {
  AdOverlay* overlay = scene.find_component<AdOverlay>(true);
  // Banner flags count only where banners are drawn, while any ad or notice counts in every mode.
  const bool anything =
      (banners_drawn(ads) && (ads.banner_shown() || ads.big_banner_shown())) || ads.showing() != AdShowing::none;
  if (!overlay) {
    // Nothing is built for an idle service. An overlay that already exists is still refreshed
    // below, which is how it gets hidden.
    if (!anything) return;
    GameObject& root = scene.create("AdCanvas");
    root.add_component<ui::Canvas>().sort_order = kSortOrder;
    overlay = &root.add_component<AdOverlay>();
    overlay->build();
  }
  overlay->refresh(ads);
}

// Creates every object once and leaves visibility alone: sync() calls refresh() straight after,
// which switches each part on or off. Only the objects that refresh() touches are kept as members.
void AdOverlay::build() {
  Scene& s = scene();
  GameObject& root = game_object();

  GameObject& banner = box(s, root, "AdBanner", ui::rgb(0x1d3557, 0.95f), ui::Shape::rounded_rect);
  // Half the height plus a 6 unit margin: -50 / 2 - 6 = -31 from the top edge.
  ui::rect_transform(banner).place({0.5f, 1.0f}, {0.0f, -AdOverlay::kBannerSize.y / 2.0f - 6.0f},
                                   AdOverlay::kBannerSize);
  label(s, banner, "AdBannerText", "Advertisement", 22, ui::rgb(0xf1faee));
  // Banners never swallow a tap meant for the game's controls beneath them.
  banner.get_component<ui::Image>()->raycast_target = false;
  banner_ = banner;

  // Gets no position here, because the side is known only from the service; refresh() places it.
  GameObject& big = box(s, root, "AdBigBanner", ui::rgb(0x1d3557, 0.95f), ui::Shape::rounded_rect);
  label(s, big, "AdBigBannerText", "Advertisement\n300 x 250", 26, ui::rgb(0xf1faee));
  big.get_component<ui::Image>()->raycast_target = false;
  big_banner_ = big;

  // A full-screen ad covers everything, the banner under its title included.
  GameObject& panel = box(s, root, "AdPanel", ui::rgb(0x0b0b12), ui::Shape::rect);
  ui::rect_transform(panel).stretch();
  GameObject& screen = box(s, panel, "AdScreen", ui::rgb(0x264653), ui::Shape::rounded_rect);
  ui::rect_transform(screen).place({0.5f, 0.5f}, {0.0f, 10.0f}, {720.0f, 405.0f});
  GameObject& play = box(s, screen, "AdPlay", ui::rgb(0xe9c46a), ui::Shape::video);
  ui::rect_transform(play).place({0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f});
  play.get_component<ui::Image>()->raycast_target = false;
  GameObject& track = box(s, panel, "AdProgressTrack", ui::rgb(0x3a3f4b), ui::Shape::rect);
  // As wide as the screen box above it. That box's lower edge is at 10 - 405 / 2 = -192.5 and the
  // track's top at -205 + 5 = -200, a gap of 7.5.
  ui::rect_transform(track).place({0.5f, 0.5f}, {0.0f, -205.0f}, {720.0f, 10.0f});
  GameObject& progress = box(s, track, "AdProgress", ui::rgb(0xe9c46a), ui::Shape::rect);
  ui::rect_transform(progress).stretch();
  // The bar spans the whole track and refresh() reveals part of it through the fill amount, so its
  // rectangle never changes.
  progress.get_component<ui::Image>()->fill_method = ui::FillMethod::horizontal;
  progress_ = progress;
  GameObject& title = label(s, panel, "AdTitle", "Advertisement", 40);
  ui::rect_transform(title).place({0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 70.0f});
  title_ = title;
  GameObject& countdown = label(s, panel, "AdCountdown", "", 32, ui::rgb(0xe9c46a));
  ui::rect_transform(countdown).place({0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 60.0f});
  countdown_ = countdown;
  close_control(s, panel, {56.0f, 56.0f});
  panel_ = panel;

  GameObject& notice = box(s, root, "AdNotice", ui::rgb(0x1d3557, 0.97f), ui::Shape::rounded_rect);
  ui::rect_transform(notice).place({0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 240.0f});
  GameObject& notice_text = label(s, notice, "AdNoticeText", "", 28, ui::rgb(0xf1faee));
  ui::rect_transform(notice_text).stretch({60.0f, 30.0f}, {60.0f, 30.0f});
  notice_text_ = notice_text;
  close_control(s, notice, {40.0f, 40.0f});
  notice_ = notice;

  // The quiet stand-in's rewarded video: a card over the dimmed game, its countdown and a close.
  GameObject& card_back = box(s, root, "AdCardDim", ui::rgb(0x000000, 0.55f), ui::Shape::rect);
  ui::rect_transform(card_back).stretch();
  GameObject& card = box(s, card_back, "AdCard", ui::rgb(0x1b1f2a, 0.96f), ui::Shape::rounded_rect);
  card.get_component<ui::Image>()->corner_radius = 24.0f;
  ui::rect_transform(card).place({0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f});
  GameObject& card_icon = box(s, card, "AdCardIcon", ui::rgb(0xffc83d), ui::Shape::video);
  ui::rect_transform(card_icon).place({0.5f, 1.0f}, {0.0f, -70.0f}, {84.0f, 84.0f});
  card_icon.get_component<ui::Image>()->raycast_target = false;
  GameObject& card_title = label(s, card, "AdCardTitle", "Reward video", 34);
  // The title is fixed, so a key on the text is enough. The countdown below contains a number and
  // is localized by hand in refresh().
  card_title.get_component<ui::Text>()->localization_key = "ads.reward_video";
  ui::rect_transform(card_title).place({0.5f, 0.5f}, {0.0f, -10.0f}, {560.0f, 50.0f});
  GameObject& card_count = label(s, card, "AdCardCountdown", "", 24, ui::rgb(0xffc83d));
  ui::rect_transform(card_count).place({0.5f, 0.0f}, {0.0f, 70.0f}, {560.0f, 60.0f});
  GameObject& card_track = box(s, card, "AdCardTrack", ui::rgb(0x3a3f4b), ui::Shape::rect);
  ui::rect_transform(card_track).place({0.5f, 0.0f}, {0.0f, 30.0f}, {520.0f, 8.0f});
  GameObject& card_progress = box(s, card_track, "AdCardProgress", ui::rgb(0xffc83d), ui::Shape::rect);
  ui::rect_transform(card_progress).stretch();
  card_progress.get_component<ui::Image>()->fill_method = ui::FillMethod::horizontal;
  close_control(s, card, {36.0f, 36.0f});
  // Refers to the dimming layer, the card's parent, so one switch shows or hides both.
  card_ = card_back;
  card_countdown_ = card_count;
  card_progress_ = card_progress;
}

// Derives everything from the service's current state, so it can be called any number of times. At
// most one of panel, card and notice is on, as the service shows one thing at a time.
void AdOverlay::refresh(const AdService& ads) {
  show(banner_, banners_drawn(ads) && ads.banner_shown());
  show(big_banner_, banners_drawn(ads) && ads.big_banner_shown());
  if (big_banner_ && ads.big_banner_shown()) {
    // Placed on each refresh because the side may change while the banner is up. The offset is
    // half the 300 unit width plus a 20 unit margin: 170.
    const bool left = ads.big_banner_side() == BannerSide::left;
    ui::rect_transform(*big_banner_)
        .place({left ? 0.0f : 1.0f, 0.5f}, {left ? 170.0f : -170.0f, 0.0f}, {300.0f, 250.0f});
  }
  const AdShowing what = ads.showing();
  // A rewarded video is a card in quiet mode and the full panel otherwise.
  const bool card = what == AdShowing::rewarded && ads.mode() == AdMode::quiet;
  const bool full =
      !card && (what == AdShowing::interstitial || what == AdShowing::exit_ad || what == AdShowing::rewarded);
  show(panel_, full);
  show(card_, card);
  show(notice_, what == AdShowing::notice);
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only once the time is used up.
  const int seconds = static_cast<int>(std::ceil(ads.remaining()));
  // The fill grows from 0 to 1: with 2 of 5 seconds left it is 1 - 2 / 5 = 0.6. The duration test
  // prevents a division by zero.
  if (progress_ && full && ads.duration() > 0.0)
    progress_->get_component<ui::Image>()->set_fill_amount(static_cast<float>(1.0 - ads.remaining() / ads.duration()));
  if (card) {
    std::string line = ui::localize("ads.reward_in", "Reward in {s} s - closing early gives none");
    // Replaces the first placeholder; a translation without one is shown as it stands.
    if (const auto at = line.find("{s}"); at != std::string::npos) line.replace(at, 3, std::to_string(seconds));
    set_text(card_countdown_, line);
    if (auto* t = card_countdown_ ? card_countdown_->get_component<ui::Text>() : nullptr)
      t->right_to_left = ui::localized_right_to_left();
    if (card_progress_ && ads.duration() > 0.0)
      card_progress_->get_component<ui::Image>()->set_fill_amount(
          static_cast<float>(1.0 - ads.remaining() / ads.duration()));
    // The card has its own texts, so the rewarded case below is reached only for the full panel.
    return;
  }
  switch (what) {
    case AdShowing::rewarded:
      set_text(title_, "Rewarded video");
      set_text(countdown_, "Reward in " + std::to_string(seconds) + " s  -  closing now gives no reward");
      break;
    case AdShowing::interstitial:
      set_text(title_, "Advertisement");
      set_text(countdown_, "Closes in " + std::to_string(seconds) + " s");
      break;
    case AdShowing::exit_ad:
      set_text(title_, "Thanks for playing!");
      set_text(countdown_, "Closes in " + std::to_string(seconds) + " s");
      break;
    case AdShowing::notice: set_text(notice_text_, ads.notice_text()); break;
    case AdShowing::none: break;
  }
}

// Unscaled time keeps the countdown independent of the game's time scale. tick() may end the ad,
// so the refresh comes after it and shows the resulting state.
void AdOverlay::update() {
  AdService* ads = registered_ads();
  if (!ads) return;
  ads->tick(runtime().time().unscaled_delta_time);
  refresh(*ads);
}

void AdOverlay::on_destroy() {
  // A scene load took the overlay away: show it again in the next scene if an ad is still up.
  Runtime* runtime = Runtime::current_or_null();
  if (!runtime) return;
  // Posted, so the active scene is looked up when the task runs and not during this teardown. It
  // captures the runtime and not this overlay, which is being destroyed. With nothing to show, the
  // sync builds nothing.
  runtime->post([runtime] {
    if (AdService* ads = runtime->service<AdService>()) ads->sync_display();
  });
}

}  // namespace engine::services
