#include "engine/ui/notice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

std::vector<Notice>& queue() {
  static std::vector<Notice> notices;
  return notices;
}

// A notice names files and reasons; a very long one is cut rather than covering the screen.
constexpr std::size_t kMaxLength = 160;
// A session that keeps failing must not pile notices up without end.
constexpr std::size_t kMaxWaiting = 8;

// Shows the queue in the active scene; with none loaded yet (the first start, a load under way)
// it asks again next frame.
void show_when_a_scene_is_up() {
  Runtime* runtime = Runtime::current_or_null();
  if (!runtime || queue().empty()) return;
  if (Scene* scene = runtime->active_scene()) NoticeOverlay::ensure_in(*scene);
  else runtime->post(show_when_a_scene_is_up);
}

}  // namespace

void notify(Notice notice) {
  if (notice.text.size() > kMaxLength) notice.text = notice.text.substr(0, kMaxLength - 3) + "...";
  notice.seconds = std::clamp(notice.seconds, 0.5, 30.0);
  log::info("notice: ", notice.text);
  if (queue().size() >= kMaxWaiting) return;
  queue().push_back(std::move(notice));
  show_when_a_scene_is_up();
}

const std::vector<Notice>& pending_notices() { return queue(); }

void clear_notices() { queue().clear(); }

void NoticeOverlay::ensure_in(Scene& scene) {
  if (queue().empty() || scene.find_component<NoticeOverlay>(true)) return;
  GameObject& root = scene.create("NoticeCanvas");
  root.add_component<Canvas>().sort_order = kSortOrder;
  root.add_component<NoticeOverlay>().build();
}

void NoticeOverlay::build() {
  Scene& s = scene();
  GameObject& plate = s.create("Notice", &game_object());
  // Between the bottom row of controls and the hint bar of the menu, over the course in a level.
  rect_transform(plate).place({0.5f, 0.0f}, {0.0f, 108.0f}, {1100.0f, 52.0f});
  auto& image = plate.add_component<Image>();
  image.color = rgb(0x1b1f2a, 0.9f);
  image.shape = Shape::rounded_rect;
  image.corner_radius = 24.0f;
  image.raycast_target = false;  // a notice never takes a tap meant for the game
  GameObject& text = s.create("NoticeText", &plate);
  rect_transform(text).stretch({24.0f, 4.0f}, {24.0f, 4.0f});
  auto& label = text.add_component<Text>();
  label.font_size = 22;
  label.color = rgb(0xffffff);
  label.wrap = false;  // one line, shrunk to fit: long paths stay readable and inside the plate
  label.min_font_share = 0.55f;
  plate_ = plate;
  text_ = text;
  refresh();
}

void NoticeOverlay::refresh() {
  const bool any = !queue().empty();
  if (plate_ && plate_->active_self() != any) plate_->set_active(any);
  if (any && text_) {
    if (auto* label = text_->get_component<Text>(); label && label->text != queue().front().text)
      label->text = queue().front().text;
  }
}

void NoticeOverlay::update() {
  if (!queue().empty()) {
    queue().front().seconds -= runtime().time().unscaled_delta_time;
    if (queue().front().seconds <= 0.0) queue().erase(queue().begin());
  }
  refresh();
}

void NoticeOverlay::on_destroy() {
  // A scene load took the overlay away: the rest of the queue shows in the next scene.
  Runtime* runtime = Runtime::current_or_null();
  if (!runtime) return;
  runtime->post(show_when_a_scene_is_up);
}

}  // namespace engine::ui
