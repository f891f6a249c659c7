// The privacy question of the first start, over everything else on the menu.
#include "engine/services/links.h"
#include "game/flow/consent_script.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/pop_in.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

/// The button runs `operation` on the consent script.
void on_click(ui::Button& button, ConsentScript& consent, void (ConsentScript::*operation)()) {
  // The button keeps a Ref, not a bare pointer, and looks it up at each click, so a click that
  // finds no script does nothing.
  engine::Ref<ConsentScript> script(&consent);
  button.add_on_click([script, operation] {
    if (ConsentScript* s = script.get()) (s->*operation)();
  });
}

}  // namespace

// Builds from the outside in: a root that carries the script, the dialog under it, then the box
// with its texts and four buttons. The script has to exist before the buttons, because each is
// tied to one of its operations as it is made.
void build_consent(MenuBuild& b) {
  const Kit& kit = b.ui;
  GameObject& root = kit.fill(b.canvas, "consent");
  auto& consent = root.add_component<ConsentScript>();
  // Handed over before the buttons exist, so no click can come ahead of it.
  consent.TermConditionsLink = engine::services::link_settings().terms;

  // The dialog is the script's first child; the script shows it or not when it starts.
  GameObject& dialog = kit.fill(root, "dilog");
  // Only the dialog is switched off, not the root, which carries the script that has to decide
  // about showing it.
  dialog.set_active(false);
  kit.dimmer(dialog, "dim", 0.75f);
  GameObject& box =
      kit.panel(dialog, "box",
                {.place = {{0.5f, 0.5f}, {}, {760.0f, 460.0f}}, .title = "YOUR PRIVACY", .title_key = "consent.title"});
  // On the box alone: the dimmer is its sibling, not its child, and so stays out of the effect.
  box.add_component<PopIn>();
  kit.image(box, "shield",
            {.place = {{0.0f, 1.0f}, {70.0f, -48.0f}, {48.0f, 48.0f}}, .shape = Shape::lock, .color = kGold});
  kit.label(
      box, "body",
      {.place = {{0.5f, 0.5f}, {0.0f, 70.0f}, {680.0f, 130.0f}},
       .text = "We show ads and count anonymous play events to keep the game free. May we personalise the ads you see?",
       .key = "consent.body",
       .font_size = 26,
       .bold = false});
  // The two link buttons share a row: centres 340 apart and widths of 300 leave a gap of 40
  // between them.
  on_click(kit.button(box, "openPrivacyPolicy",
                      {.place = {{0.5f, 0.5f}, {-170.0f, -30.0f}, {300.0f, 64.0f}},
                       .color = kGrey,
                       .word = "Privacy Policy",
                       .key = "consent.privacy",
                       .font_size = 22}),
           consent, &ConsentScript::openPrivacyPolicy);
  on_click(kit.button(box, "openTermPolicy",
                      {.place = {{0.5f, 0.5f}, {170.0f, -30.0f}, {300.0f, 64.0f}},
                       .color = kGrey,
                       .word = "Terms and Conditions",
                       .key = "consent.terms",
                       .font_size = 22}),
           consent, &ConsentScript::openTermPolicy);
  // The answers keep the columns of the links above but are anchored to the box's bottom edge, so
  // a change of the box's height carries them along. Both answers have the same size.
  on_click(kit.button(box, "No",
                      {.place = {{0.5f, 0.0f}, {-170.0f, 72.0f}, {300.0f, 92.0f}},
                       .color = kBlue,
                       .icon = Shape::cross,
                       .word = "No, thanks",
                       .key = "consent.decline",
                       .font_size = 26}),
           consent, &ConsentScript::No);
  // The one button of the four that names no colour, so it takes whatever the kit gives by
  // default.
  on_click(kit.button(box, "Yes",
                      {.place = {{0.5f, 0.0f}, {170.0f, 72.0f}, {300.0f, 92.0f}},
                       .icon = Shape::check,
                       .word = "Yes, personalise",
                       .key = "consent.accept",
                       .font_size = 26}),
           consent, &ConsentScript::Yes);
}

}  // namespace game::menu_scene
