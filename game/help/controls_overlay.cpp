/*
 * Turns the rows of control_rows() into a grid of labels on a canvas of its own, and makes the
 * controls that open and close it. The builder nests canvas, root with the ControlsHelp script,
 * overlay and box, then fills the box from the heading row downwards and hides the overlay last.
 * Label names matter as much as texts, since ControlsHelp finds the cells to recolour by name.
 */
#include "game/help/controls_overlay.h"

#include <string>

#include "engine/ui/mirror.h"
#include "engine/ui/rect_transform.h"
#include "game/help/controls_table.h"

namespace game::help {

using engine::GameObject;
namespace ui = engine::ui;
using namespace ui_kit;

namespace {

constexpr int kSortOrder = 900;  // over the scene's panels, under the focus ring
constexpr float kRowHeight = 34.0f;
constexpr float kTop = 200.0f;  // the heading row, from the box's middle
// Column centres and widths: the action, then keyboard, pad and mouse or finger.
constexpr float kColumnX[] = {-400.0f, -70.0f, 190.0f, 425.0f};
// With the centres above, the columns span -560 to -240, -215 to 75, 80 to 300 and 305 to 545, so
// they don't overlap; widening one means moving its neighbours.
constexpr float kColumnW[] = {320.0f, 290.0f, 220.0f, 240.0f};

void cell(const Kit& ui, GameObject& box, const std::string& name, int column, float y, const std::string& text,
          const std::string& key, bool heading) {
  // An empty cell gets no label at all, so code that looks for cells by name must cope with gaps.
  if (text.empty()) return;
  ui.label(box, name,
           {.place = {{0.5f, 0.5f}, {kColumnX[column], y}, {kColumnW[column], kRowHeight}},
            .text = text,
            .key = key,
            .font_size = heading ? 22 : 20,
            .color = heading ? Color(kGold) : (column == 0 ? Color(kWhite) : Color(kMuted)),
            .bold = heading || column != 0,
            .align = column == 0 ? ui::TextAlign::middle_left : ui::TextAlign::middle_center});
}

}  // namespace

ControlsHelp& build_controls_overlay(const Kit& ui) {
  GameObject& canvas = ui.canvas("ControlsCanvas", kSortOrder);
  GameObject& root = ui.fill(canvas, "ControlsHelp");
  auto& help = root.add_component<ControlsHelp>();
  // The overlay has to be the root's first child: ControlsHelp shows, hides and tests child(0).
  GameObject& overlay = ui.fill(root, "controlsOverlay");
  ui.dimmer(overlay, "dim", 0.7f);
  GameObject& box = ui.panel(
      overlay, "box",
      {.place = {{0.5f, 0.5f}, {0.0f, -10.0f}, {1180.0f, 640.0f}}, .title = "CONTROLS", .title_key = "help.title"});
  box.add_component<ui::MirrorInRightToLeft>();
  const Words headings[] = {{"help.action", "ACTION"},
                            {"help.keyboard", "KEYBOARD"},
                            {"help.pad", "GAMEPAD"},
                            {"help.pointer", "MOUSE / TOUCH"}};
  for (int c = 0; c < 4; ++c)
    cell(ui, box, std::string("heading ") + std::to_string(c), c, kTop, headings[c].text, headings[c].key, true);
  // The first row sits at 200 - 34 - 6 = 160 and the fourteenth at 160 - 13 * 34 = -282. The box
  // ends at -320, so a fifteenth row, centred at -316, would run over its edge.
  float y = kTop - kRowHeight - 6.0f;
  int i = 0;
  for (const ControlRow& row : control_rows()) {
    // The name is "row", the row index and a one-digit column, as in "row 12 3"; the recolouring
    // reads the column from the last character.
    const std::string n = "row " + std::to_string(i++);
    const Words columns[] = {row.action, row.keyboard, row.pad, row.pointer};
    // Null texts and keys become empty strings here, because a std::string must not be built from
    // a null pointer.
    for (int c = 0; c < 4; ++c)
      cell(ui, box, n + " " + std::to_string(c), c, y, columns[c].text ? columns[c].text : "",
           columns[c].key ? columns[c].key : "", false);
    y -= kRowHeight;
  }
  ui::Button& close = ui.button(box, "HideControls",
                                {.place = {{1.0f, 1.0f}, {-44.0f, -44.0f}, {60.0f, 60.0f}},
                                 .color = kRed,
                                 .icon = ui::Shape::cross,
                                 .focus = KeyFocus::back});
  engine::Ref<ControlsHelp> to(&help);
  close.add_on_click([to] {
    if (to) to->HideControls();
  });
  overlay.set_active(false);
  return help;
}

ui::Button& question_button(const Kit& ui, GameObject& parent, const Place& place, ControlsHelp& help, KeyFocus focus) {
  // The font size is half the control's height, cut to a whole number: a height of 45 gives 22.
  ui::Button& b = ui.button(parent, "ShowControls",
                            {.place = place,
                             .color = kBlue,
                             .word = "?",
                             .font_size = static_cast<int>(place.size.y * 0.5f),
                             .focus = focus});
  // One mark, in the middle of the control whatever the look does with words.
  if (GameObject* word = b.game_object().find("word")) {
    ui::rect_transform(*word).place({0.5f, 0.5f}, {0.0f, 0.0f}, place.size);
    if (auto* text = word->get_component<ui::Text>()) text->alignment = ui::TextAlign::middle_center;
  }
  engine::Ref<ControlsHelp> to(&help);
  b.add_on_click([to] {
    if (to) to->ShowControls();
  });
  return b;
}

}  // namespace game::help
