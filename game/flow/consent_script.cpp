#include "game/flow/consent_script.h"

#include "engine/services/ads.h"
#include "engine/services/links.h"
#include "engine/services/social.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

namespace keys = state::keys;

// The rewarded video the menu and the wheel play.
constexpr int kRewardedPlacement = 4;

}  // namespace

void ConsentScript::start() {
  dilog = game_object().child(0);
  const engine::Store& store = state::store();
  if (keys::get(store, keys::ConsentAccepted) == 0) {
    menu_ui::show(dilog, true);
  } else {
    // The answer given then, not a blanket yes: a player who declined stays declined.
    InitilizedSDKs(keys::get(store, keys::ConsentGranted) == 1);
    menu_ui::show(dilog, false);
  }
}

void ConsentScript::on_destroy() {
  if (initialized_subscription_ != 0) engine::services::ads().unsubscribe(initialized_subscription_);
}

void ConsentScript::Yes() {
  answer(true);
  engine::services::SocialSdk& social = engine::services::social();
  if (social.IsInitialized()) social.ActivateApp();
  else social.Init([] { engine::services::social().ActivateApp(); }, "en_US");
}

void ConsentScript::No() { answer(false); }

void ConsentScript::answer(bool consent) {
  engine::Store& store = state::store();
  // The answer goes in before the mark that it was given: a process killed in between asks again
  // rather than starting with an answer nobody gave.
  keys::set(store, keys::ConsentGranted, consent ? 1 : 0);
  keys::set(store, keys::ConsentAccepted, 1);
  InitilizedSDKs(consent);
  menu_ui::show(dilog, false);
  if (engine::Ref<MainMenu> menu = MainMenu::Instance()) menu_ui::show(menu->dailyBonus, true);
}

void ConsentScript::InitilizedSDKs(bool consent) {
  engine::services::AdService& ads = engine::services::ads();
  if (initialized_subscription_ != 0) ads.unsubscribe(initialized_subscription_);
  initialized_subscription_ = ads.subscribe_initialized(
      [] { engine::services::ads().load_rewarded(kRewardedPlacement); }, engine::Ref<engine::Component>(this));
  ads.initialize(consent);
  ads.set_big_banner_consent(consent);
}

void ConsentScript::openPrivacyPolicy() {
  engine::services::links().OpenURL(engine::services::link_settings().privacy_policy);
}

void ConsentScript::openTermPolicy() { engine::services::links().OpenURL(TermConditionsLink); }

}  // namespace game
