#pragma once
// The definitions the interface kit builds from: small structures with defaults, so a call names
// only what differs (`{.place = ..., .text = "PAUSED", .font_size = 40}`). All sizes are canvas
// units at the 1280×720 reference.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ui/palette.h"

namespace game::ui_kit {

/// A colour: 0xRRGGBB from the palette with an opacity, or a ready RGBA colour.
struct Color {
  Color(unsigned hex, float alpha = 1.0f) : rgba(engine::ui::rgb(hex, alpha)) {}  // NOLINT: palette names convert
  Color(const glm::vec4& value) : rgba(value) {}                                  // NOLINT: so do ready colours
  glm::vec4 rgba;
};

/// Where an element sits in its parent: the anchor point (fractions of the parent), the offset of
/// its pivot from that point, its size and its pivot (fractions of itself).
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

/// A soft drop shadow: the opacity of its black, how far below, how soft. Opacity 0: none.
struct Shadow {
  float alpha = 0.0f;
  float distance = 0.0f;
  float softness = 0.0f;
};

/// The depth of a plate: a vertical gradient (0 flat), an outline inside its edge (width 0: none)
/// and a drop shadow. The default is a flat plate.
struct Relief {
  float gradient = 0.0f;
  float outline = 0.0f;
  Color outline_color{0x000000, 0.35f};
  Shadow shadow{};
};

/// A procedural sprite that never takes taps (icons, stars, rings).
struct ImageDef {
  Place place{};
  engine::ui::Shape shape = engine::ui::Shape::rect;
  Color color = kWhite;
};

/// A plate: the rounded (or other) face that panels, pills, notices and backs are made of.
struct PlateDef {
  Place place{};
  Color color{kPanel, 0.9f};
  engine::ui::Shape shape = engine::ui::Shape::rounded_rect;
  float radius = 24.0f;
  Relief relief{};
  bool blocks_taps = true;  ///< false: taps go through to what is behind
};

/// A line of text. With a localization key it shows the current language's term, `text` being
/// the fallback.
struct LabelDef {
  Place place{};
  std::string text{};
  std::string key{};
  int font_size = 32;
  Color color = kWhite;
  bool bold = true;
  engine::ui::TextAlign align = engine::ui::TextAlign::middle_center;
};

/// A panel in the scene's look, with an optional title in bold capitals along its top.
struct PanelDef {
  Place place{};
  Color color{kPanel, 0.9f};
  float radius = 24.0f;
  std::string title{};
  std::string title_key{};
};

/// A progress bar: a dark track and a fill that grows from the left with the bar's value (0..1).
/// It only reports; the player cannot drag it.
struct BarDef {
  Place place{};
  Color track{0x0B0D13, 0.9f};
  Color fill = kGold;
};

/// A button: a coloured plate with an icon and a word, either of which may be left out.
/// What the keyboard and pad focus make of a button.
enum class KeyFocus {
  normal,  ///< reached by the arrows and Tab
  first,   ///< where the focus starts on its screen
  back,    ///< the screen's back or home control: Backspace and the pad's B press it
  none,    ///< left out: a driving control, which the same keys steer
};

struct ButtonDef {
  Place place{};
  Color color = kGreen;
  engine::ui::Shape icon = engine::ui::Shape::count;  ///< count: no icon
  std::string word{};                                 ///< fallback text; empty: icon only
  std::string key{};                                  ///< the word's localized term
  int font_size = 0;                                  ///< 0: the look's size for the button
  KeyFocus focus = KeyFocus::normal;
};

/// The blue check "OK" that closes a card or notice: the screen's back control.
inline ButtonDef ok_button(const Place& place) {
  return {.place = place,
          .color = kBlue,
          .icon = engine::ui::Shape::check,
          .word = "OK",
          .key = "common.ok",
          .focus = KeyFocus::back};
}

/// A horizontal slider: a dark track, a fill in the def's colour up to the value and a round
/// handle. Left and right (keys, d-pad) step it by a tenth.
struct SliderDef {
  Place place{};
  Color color = kGreen;
  float min_value = 0.0f;
  float max_value = 100.0f;
  bool whole_numbers = true;
};

/// An on/off switch: a pill whose knob sits right and green while on, left and grey while off,
/// with the state's word beside the knob.
struct SwitchDef {
  Place place{};
  KeyFocus focus = KeyFocus::normal;
};

/// Where a button of the look puts its parts, for its size.
struct ButtonLayout {
  float radius = 24.0f;
  Place icon{};
  Place word{};
  int font_size = 32;
  float min_font_share = 0.6f;
};

/// How a scene dresses the kit's parts. The menu and the levels share the palette and the shapes;
/// they differ in the depth of their plates, the shadow under words and the way a button sets
/// out its icon and word (see looks.h).
struct Look {
  Shadow text_shadow{};     ///< under every label
  bool wrap_text = true;    ///< labels wrap at spaces to their width
  Relief panel{};           ///< the relief of panels and pills
  float title_top = 48.0f;  ///< a panel title's centre below the panel's top
  float title_height = 60.0f;
  int title_size = 40;
  unsigned dim_color = 0x000000;  ///< the screen-covering layer under dialogs
  float dim_alpha = 0.6f;
  Relief button{};  ///< the relief of button faces
  /// Where a button's icon and word go for its size.
  ButtonLayout (*button_layout)(glm::vec2 size, bool has_icon, bool has_word, int font_size) = nullptr;
  void (*press_sound)() = nullptr;  ///< played on every button press, when set
};

}  // namespace game::ui_kit
