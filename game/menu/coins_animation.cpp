/*
 * The count starts from the stored balance when the object wakes and is then raised only on the
 * display; nothing here writes to the store. A prize runs as one sequence: bar animation,
 * counting, sound and dialog, and a second later the menu music.
 */
#include "game/menu/coins_animation.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/audio/play_sound.h"
#include "game/menu/main_menu.h"
#include "game/rewards/sc_daily_login_spin.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

// The spin panel's audio source: the reward sounds play where the spin wheel plays its own.
engine::AudioSource* wheel_audio() {
  return SCDailyLoginSpin::instance ? SCDailyLoginSpin::instance->wheelAudiosounds.get() : nullptr;
}

void play_on_wheel(const engine::ClipRef& clip, bool loop) {
  engine::AudioSource* source = wheel_audio();
  if (!source) return;
  source->stop();  // a source's clip is only swapped while stopped
  source->set_clip(clip);
  source->set_loop(loop);
  source->play();
}

}  // namespace

void coinsAnimation::awake() {
  instance = this;
  txt = game_object().get_component<engine::ui::Text>();
  count = state::keys::get(state::store(), state::keys::coins);
}

void coinsAnimation::GetCoins(std::int32_t amount) { start_sequence(coinCounter(amount)); }

engine::Sequence coinsAnimation::coinCounter(std::int32_t amount) {
  if (anim) anim->set_bool("bar", true);
  co_await engine::wait(1.0);
  // An amount of 50 takes five steps; the display lands exactly on the new balance when the amount
  // is a multiple of 10.
  for (std::int32_t i = 0; i < amount; i += 10) {
    // The tiny wait gives control back between steps, so the number is seen climbing instead of
    // jumping to its end.
    co_await engine::wait(0.00001);
    count += 10;
    if (txt) txt->text = std::to_string(count);
  }
  if (anim) anim->set_bool("go", true);
  if (PlaySound::instance) play_on_wheel(PlaySound::instance->scrollSound, false);
  if (engine::Ref<MainMenu> menu = MainMenu::Instance())
    menu->ShowCongratulationDialog("Congrautlation you get " + std::to_string(amount) + " coins");
  // The music uses the same source as the reward sound, so starting it cuts off whatever is left
  // of that sound.
  invoke(&coinsAnimation::menuSound, 1.0);
}

void coinsAnimation::menuSound() {
  if (PlaySound::instance) play_on_wheel(PlaySound::instance->menuSound, true);
}

}  // namespace game
