// The mode selection (four themed cards, closed until opened by progress) and the level selection
// (one list per mode: 10, 5, 5 and 5 level buttons, each with a highlight animator and three star
// marks as its first children).
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/mirror.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/level_scroller.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/menu/balance_label.h"
#include "game/scenes/menu/lock_badge.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/opens_with.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
namespace keys = state::keys;
using namespace ui_kit;

struct ModeLook {
  const char* name;
  const char* key;
  unsigned color;
  Shape icon;
};
// Named after the level lists they open.
constexpr std::array<ModeLook, 4> kModes{{{"WAREHOUSE", "modes.warehouse", 0x7D8594, Shape::garage},
                                          {"MIAMI", "modes.miami", 0xF07167, Shape::flame},
                                          {"MEGA CITY", "modes.mega_city", 0x6A4CFF, Shape::star},
                                          {"ROCKY MOUNTAIN", "modes.rocky_mountain", 0xC4572E, Shape::arrow_up}}};

void screen_background(MenuBuild& b, GameObject& screen, const std::string& title, const std::string& key) {
  GameObject& back = b.ui.fill(screen, "background");
  auto& image = back.add_component<ui::Image>();
  image.shape = Shape::rect;
  // Opaque: coming back from a level, the main panel stays on underneath.
  image.color = ui::rgb(0x141925);
  image.gradient = 0.4f;
  // Beside the back control: the banner takes the top centre.
  b.ui.label(screen, "title",
             {.place = {{0.0f, 1.0f}, {330.0f, -52.0f}, {400.0f, 70.0f}},
              .text = title,
              .key = key,
              .font_size = 40,
              .align = ui::TextAlign::middle_left});
}

/// The back arrow in a screen's top-left corner.
ui::Button& back_button(MenuBuild& b, GameObject& screen, const char* name) {
  return b.ui.button(screen, name,
                     {.place = {{0.0f, 1.0f}, {60.0f, -52.0f}, {80.0f, 70.0f}},
                      .color = kBlue,
                      .icon = Shape::arrow_left,
                      .focus = KeyFocus::back});
}

void pulse_highlight(GameObject& button) {
  auto& animator = button.add_component<engine::anim::Animator>();
  animator.add_clip(engine::anim::scale_clip("highlight", {{0.0f, 1.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}}, /*loop=*/true));
  animator.set_enabled(false);
}

GameObject& level_button(MenuBuild& b, GameObject& list, int level, glm::vec2 at, unsigned color) {
  ui::Button& control = b.ui.button(list, "LevelSelection " + std::to_string(level),
                                    {.place = {{0.5f, 0.5f}, at, {150.0f, 150.0f}}, .color = color});
  // The focus starts on the list's first level (a locked one cannot take it).
  control.default_focus = level % 5 == 1;
  b.call(control, [level](MainMenu& m) { m.LevelSelection(level); });
  control.set_interactable(false);
  GameObject& object = control.game_object();
  // Children 0-2: the star marks, first to third.
  const SpriteLook& empty = b.menu.LevelStarSprite[0];
  for (int s = 0; s < 3; ++s)
    b.ui.image(object, "star" + std::to_string(s + 1),
               {.place = {{0.5f, 0.0f}, {-40.0f + 40.0f * s, 30.0f}, {36.0f, 36.0f}},
                .shape = empty.shape,
                .color = empty.color});
  b.ui.label(object, "number",
             {.place = {{0.5f, 0.5f}, {0.0f, 18.0f}, {140.0f, 80.0f}}, .text = std::to_string(level), .font_size = 60});
  b.ui.image(object, "lock",
             {.place = {{1.0f, 1.0f}, {-26.0f, -26.0f}, {36.0f, 36.0f}}, .shape = Shape::lock, .color = kGold})
      .game_object()
      .add_component<LockBadge>();
  pulse_highlight(object);
  return object;
}

/// Switches between the first two modes' lists; the per-mode screens follow the lists shown.
void pager(MenuBuild& b, GameObject& list, bool forward) {
  ui::Button& control = b.ui.button(list, "Lback",
                                    {.place = {{0.5f, 0.5f}, {forward ? 560.0f : -560.0f, 0.0f}, {88.0f, 120.0f}},
                                     .color = kBlue,
                                     .icon = forward ? Shape::arrow_right : Shape::arrow_left});
  std::vector<engine::Ref<GameObject>> screens(b.menu.modes.begin(), b.menu.modes.begin() + 2);
  std::vector<engine::Ref<GameObject>> lists(b.menu.LevelChildSelctionPanel.begin(),
                                             b.menu.LevelChildSelctionPanel.begin() + 2);
  b.call(control, [screens, lists](MainMenu& m) {
    m.MainMenuButtons("Lback");
    const bool first = lists[0] && lists[0]->active_self();
    const bool second = lists[1] && lists[1]->active_self();
    if (screens[0]) screens[0]->set_active(first);
    if (screens[1]) screens[1]->set_active(second && !first);
  });
  // The way forward leads into the second mode: open only while that mode's card is, and locked
  // like it until then.
  if (forward && b.menu.modesImages.size() > 1 && b.menu.modesImages[1]) {
    control.game_object().add_component<OpensWith>().leader = b.menu.modesImages[1]->get_component<ui::Button>();
    b.ui.image(control.game_object(), "lock",
               {.place = {{1.0f, 1.0f}, {-20.0f, -20.0f}, {32.0f, 32.0f}}, .shape = Shape::lock, .color = kGold})
        .game_object()
        .add_component<LockBadge>();
  }
}

}  // namespace

void build_mode_panel(MenuBuild& b) {
  GameObject& panel = *b.menu.ModeSelctionPanel;
  panel.add_component<ui::MirrorInRightToLeft>();  // the back arrow and the mode order read the other way in Arabic
  screen_background(b, panel, "SELECT MODE", "modes.title");
  b.menu.coinsText_levels =
      &b.ui.coin_pill(panel, "coinPill", "coinsText_levels", {{1.0f, 1.0f}, {-150.0f, -52.0f}, {230.0f, 64.0f}});
  b.menu.coinsText_levels->game_object().add_component<BalanceLabel>();
  ui::Button& back = back_button(b, panel, "modeSelectionBack");
  b.call(back, [](MainMenu& m) { m.modeSelectionBack(); });
  // Back to the bike selection, with the garage platform and its balance: coming back from a
  // level, the screen opened here and the showroom was still on.
  switch_on_click(back,
                  {b.menu.garagePanel.get(), b.menu.StoreUpgradePanel.get(), b.world.garageBikes, b.world.BikeCam},
                  {b.menu.ModeSelctionPanel.get(), b.world.liveMenu, b.world.liveMenuCam});
  b.call(back, [](MainMenu& m) { menu_ui::set_number(m.coinsText_bikes, keys::get(state::store(), keys::coins)); });

  constexpr std::array<const char*, 4> kRanges{"1-10", "11-15", "16-20", "21-25"};
  for (int m = 0; m < 4; ++m) {
    const ModeLook& look = kModes[m];
    ui::Button& card =
        b.ui.button(panel, "modeSelected " + std::to_string(m),
                    {.place = {{0.5f, 0.5f}, {-435.0f + 290.0f * m, -20.0f}, {260.0f, 360.0f}}, .color = look.color});
    b.call(card, [m](MainMenu& menu) { menu.modeSelected(m); });
    card.default_focus = m == 0;
    card.set_interactable(false);
    GameObject& object = card.game_object();
    b.ui.image(object, "icon",
               {.place = {{0.5f, 0.5f}, {0.0f, 60.0f}, {120.0f, 120.0f}}, .shape = look.icon, .color = {kWhite, 0.9f}});
    b.ui.label(object, "name",
               {.place = {{0.5f, 0.5f}, {0.0f, -60.0f}, {240.0f, 80.0f}},
                .text = look.name,
                .key = look.key,
                .font_size = 30})
        .wrap = true;
    // One line, so that a right-to-left language puts the range after its word.
    b.ui.label(object, "levels",
               {.place = {{0.5f, 0.0f}, {0.0f, 40.0f}, {230.0f, 40.0f}},
                .text = std::string("Levels ") + kRanges[m],
                .key = "modes.levels_" + std::to_string(m + 1),
                .font_size = 22,
                .bold = false});
    b.ui.image(object, "lock",
               {.place = {{0.5f, 0.5f}, {0.0f, 60.0f}, {90.0f, 90.0f}}, .shape = Shape::lock, .color = kGold})
        .game_object()
        .add_component<LockBadge>();
    b.menu.modesImages.push_back(&object);
  }
}

void build_level_panel(MenuBuild& b) {
  GameObject& panel = *b.menu.LevelSelctionPanel;
  panel.add_component<ui::MirrorInRightToLeft>();  // the back arrow and the pager read the other way in Arabic
  screen_background(b, panel, "SELECT LEVEL", "levels.title");
  b.menu.LevelStarSprite = {{Shape::star_outline, ui::rgb(0xC9CED8, 0.85f)}, {Shape::star, ui::rgb(kGold)}};

  // modes[m] holds mode m's header and its level list.
  for (int m = 0; m < 4; ++m) {
    GameObject& screen = b.ui.fill(panel, "modes " + std::to_string(m));
    screen.set_active(false);
    b.ui.label(screen, "header",
               {.place = {{0.5f, 1.0f}, {0.0f, -112.0f}, {700.0f, 40.0f}},
                .text = kModes[m].name,
                .key = kModes[m].key,
                .font_size = 28,
                .color = kGold});
    GameObject& list = b.ui.fill(screen, "LevelChildSelctionPanel " + std::to_string(m));
    b.menu.modes.push_back(&screen);
    b.menu.LevelChildSelctionPanel.push_back(&list);
  }
  ui::Button& back = back_button(b, panel, "levelBack");
  switch_on_click(back, {b.menu.ModeSelctionPanel.get()},
                  {b.menu.LevelSelctionPanel.get(), b.menu.modes[0].get(), b.menu.modes[1].get(), b.menu.modes[2].get(),
                   b.menu.modes[3].get()});

  const std::array<std::vector<MainMenu::Object>*, 4> buttons{&b.menu.WareHouseLevels, &b.menu.MiamiLevels,
                                                              &b.menu.MegaCityLevels, &b.menu.RockyMountainLevels};
  for (int m = 0; m < 4; ++m) {
    GameObject& list = *b.menu.LevelChildSelctionPanel[m];
    GameObject& content = b.ui.node(list, "levelList", {{0.5f, 0.5f}, {0.0f, -30.0f}, {900.0f, 400.0f}});
    const int count = levels_in_mode(m);
    for (int i = 0; i < count; ++i) {
      const int row = i / 5;
      const float y = count > 5 ? 95.0f - 190.0f * row : 0.0f;
      buttons[m]->push_back(
          &level_button(b, content, first_level_of_mode(m) + i, {-360.0f + 180.0f * (i % 5), y}, kModes[m].color));
    }
    if (m == 0) {
      // The ten levels of the first mode start higher once the first row is behind the player.
      GameObject& first = b.ui.node(list, "position0", {{0.5f, 0.5f}, {0.0f, -30.0f}, {10.0f, 10.0f}});
      GameObject& second = b.ui.node(list, "position1", {{0.5f, 0.5f}, {0.0f, -10.0f}, {10.0f, 10.0f}});
      auto& scroller = list.add_component<levelScroller>();
      scroller.ScrollerPosition = &content;
      scroller.positionObjects = {&first, &second};
    }
  }
  pager(b, *b.menu.LevelChildSelctionPanel[0], true);
  pager(b, *b.menu.LevelChildSelctionPanel[1], false);
}

}  // namespace game::menu_scene
