#include "game/menu/camera_view_choice.h"

#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

int CameraViewChoice::stored() {
  return state::keys::get(state::store(), state::keys::CameraView) == kSide ? kSide : kChase;
}

void CameraViewChoice::SetCameraView(int view) {
  view = view == kSide ? kSide : kChase;
  state::keys::set(state::store(), state::keys::CameraView, view);
  show(view);
}

void CameraViewChoice::start() { show(stored()); }

void CameraViewChoice::show(int view) {
  for (int i = 0; i < 2; ++i) {
    // The chosen one stays bright with its check; the other is the one to press.
    if (buttons[i]) buttons[i]->set_interactable(i != view);
    if (checks[i]) checks[i]->set_active(i == view);
  }
}

}  // namespace game
