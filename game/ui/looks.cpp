#include "game/ui/looks.h"

#include <algorithm>

#include "game/audio/play_sound.h"

namespace game::ui_kit {
namespace {

// The icon sits 18 units in from the left edge, at most 64 tall; the word takes the rest.
ButtonLayout menu_button(glm::vec2 size, bool has_icon, bool has_word, int font_size) {
  const float icon = std::min(size.y * 0.6f, 64.0f);
  const float left = has_icon ? icon + 24.0f : 12.0f;
  ButtonLayout at;
  at.radius = std::min(24.0f, size.y * 0.3f);
  at.icon = {{0.5f, 0.5f}, {has_word ? -size.x * 0.5f + icon * 0.5f + 18.0f : 0.0f, 0.0f}, {icon, icon}};
  at.word = {{0.5f, 0.5f}, {(left - 12.0f) * 0.5f, 0.0f}, {size.x - left - 12.0f, size.y}};
  at.font_size = font_size > 0 ? font_size : 34;
  return at;
}

// The icon keeps to the left end and the word takes the rest of the width, shrinking to fit
// rather than running under the icon on narrow buttons or long translations.
ButtonLayout level_button(glm::vec2 size, bool, bool has_word, int font_size) {
  const float h = size.y;
  const float icon = h * 0.46f;
  const float left = h * 0.78f, right = 16.0f;
  ButtonLayout at;
  at.radius = 22.0f;
  at.icon = has_word ? Place{{0.0f, 0.5f}, {h * 0.46f, 0.0f}, {icon, icon}}
                     : Place{glm::vec2(0.5f), {0.0f, 0.0f}, {icon, icon}};
  at.word = {{0.0f, 0.5f}, {left, 0.0f}, {size.x - left - right, h}, {0.0f, 0.5f}};
  at.font_size = font_size > 0 ? font_size : static_cast<int>(h * 0.36f);
  at.min_font_share = 0.45f;
  return at;
}

void tick() {
  if (PlaySound::instance) PlaySound::PlayEffect(PlaySound::audioEffect, PlaySound::instance->spinningSound, 0.5f);
}

}  // namespace

const Look& menu_look() {
  static const Look look{
      .text_shadow = {0.5f, 2.0f, 3.0f},
      .wrap_text = true,
      .panel = {.gradient = 0.25f, .shadow = {0.45f, 8.0f, 18.0f}},
      .title_top = 48.0f,
      .title_height = 60.0f,
      .title_size = 40,
      .dim_color = 0x07090E,
      .dim_alpha = 0.6f,
      .button = {.gradient = 0.3f, .outline = 2.0f, .outline_color = {kWhite, 0.18f}, .shadow = {0.4f, 5.0f, 10.0f}},
      .button_layout = menu_button,
      .press_sound = tick,
  };
  return look;
}

const Look& level_look() {
  static const Look look{
      .text_shadow = {},
      .wrap_text = false,
      .panel = {.gradient = 0.35f, .outline = 2.0f, .outline_color = {kWhite, 0.08f}, .shadow = {0.45f, 10.0f, 18.0f}},
      .title_top = 46.0f,
      .title_height = 56.0f,
      .title_size = 40,
      .dim_color = 0x000000,
      .dim_alpha = 0.55f,
      .button = {.gradient = 0.3f, .outline = 2.0f, .outline_color = {0x000000, 0.25f}, .shadow = {0.35f, 5.0f, 8.0f}},
      .button_layout = level_button,
      .press_sound = nullptr,
  };
  return look;
}

}  // namespace game::ui_kit
