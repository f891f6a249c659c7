#include "app/session/store_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/notice.h"

namespace app {
namespace {

// Process-wide: a cause told in the menu is not told again in the level.
std::string& told() {
  static std::string cause;
  return cause;
}

}  // namespace

void StoreNotice::update() {
  const engine::Store* store = runtime().service<engine::Store>();
  if (!store) return;
  const std::string& problem = store->problem();
  if (problem.empty() || problem == told()) return;
  told() = problem;
  engine::ui::notify({"Progress cannot be saved: " + problem, 8.0});
}

void add_store_notice(engine::Scene& scene) { scene.create("StoreNotice").add_component<StoreNotice>(); }

}  // namespace app
