// Cost of the UI per frame: laying out and preparing the draw list of a busy menu canvas, pointer
// hit tests on it, and a 40-character string laid out and rasterised with and without its caches.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_cache.h"
#include "engine/ui/ui_system.h"

namespace {

namespace ui = engine::ui;

const std::string kLatin = "Finish level 12 in under 40 s for 3 stars";  // 41 characters
const std::string kArabic =
    "\xD8\xA7\xD9\x86\xD9\x87\xD9\x90 \xD8\xA7\xD9\x84\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD8\xA9 "
    "\xD9\xA1\xD9\xA2 \xD9\x81\xD9\x8A \xD8\xA3\xD9\x82\xD9\x84 \xD9\x85\xD9\x86 "
    "\xD9\xA4\xD9\xA0 \xD8\xAB\xD8\xA7\xD9\x86\xD9\x8A\xD8\xA9";  // about 40 letters

// A menu of level cards: each card a panel with a title, a lock, three stars and a button with an
// icon and a label; `elements` graphics in all.
struct Menu {
  // Must stay above `runtime`: members are built in the order they are declared, and the runtime
  // is given the clock's address.
  engine::ManualClock clock;
  engine::Runtime runtime{&clock};
  // Borrowed from `runtime`, so it is of use only while this Menu lives.
  engine::Scene* scene = nullptr;

  explicit Menu(int elements) {
    ui::set_screen_size(1920, 1080);
    // `elements` is captured by value because the scene manager holds on to this builder and the
    // constructor's argument is gone once it returns.
    runtime.scenes().add("menu", [elements](engine::Scene& s) {
      engine::GameObject& canvas = s.create("Canvas");
      canvas.add_component<ui::Canvas>();
      int made = 0;
      // The count is checked once per card, and a card adds nine graphics, so the total rounds up
      // to whole cards: 200 gives 23 cards with 207. With 0 only the canvas is made, which
      // text_layout() uses.
      for (int card = 0; made < elements; ++card) {
        engine::GameObject& panel = s.create("Card" + std::to_string(card), &canvas);
        // Six columns and three rows: card 8 is in column 2, row 1, at (510, -350). The row wraps
        // after 18 cards, so card 18 lies on top of card 0 and a large menu has overlapping
        // panels.
        ui::rect_transform(panel).place(
            {0.0f, 1.0f},
            {110.0f + 200.0f * static_cast<float>(card % 6), -120.0f - 230.0f * static_cast<float>(card / 6 % 3)},
            {180, 210});
        auto& back = panel.add_component<ui::Image>();
        back.shape = ui::Shape::rounded_rect;
        back.set_shadow(0.4f, 6, 12);
        back.gradient = 0.2f;
        // Makes a centred child and counts it. Each caller puts exactly one graphic on the result,
        // which keeps `made` equal to the number of graphics.
        auto add = [&](const char* name, engine::GameObject& parent, glm::vec2 at,
                       glm::vec2 size) -> engine::GameObject& {
          engine::GameObject& o = s.create(name, &parent);
          ui::rect_transform(o).place({0.5f, 0.5f}, at, size);
          ++made;
          return o;
        };
        // Counts the panel's own image, which didn't go through add().
        ++made;
        auto& title = add("Title", panel, {0, 80}, {160, 40}).add_component<ui::Text>();
        title.text = "LEVEL " + std::to_string(card + 1);
        title.style = ui::FontStyle::bold;
        add("Lock", panel, {0, 20}, {64, 64}).add_component<ui::Image>().shape = ui::Shape::lock;
        for (int star = 0; star < 3; ++star)
          add("Star", panel, {-50.0f + 50.0f * static_cast<float>(star), -30}, {40, 40})
              .add_component<ui::Image>()
              .shape = ui::Shape::star;
        engine::GameObject& play = add("Play", panel, {0, -80}, {150, 44});
        play.add_component<ui::Image>().shape = ui::Shape::rounded_rect;
        play.add_component<ui::Button>();
        add("Icon", play, {-50, 0}, {32, 32}).add_component<ui::Image>().shape = ui::Shape::play;
        add("Label", play, {15, 0}, {100, 44}).add_component<ui::Text>().text = "PLAY";
      }
    });
    // Scene 0 is the one just added. The builder has to have run before active_scene() is read
    // below.
    runtime.scenes().load(0);
    scene = runtime.active_scene();
  }
};

void BM_MenuDrawList(benchmark::State& state) {
  // Built outside the timed loop, so making the menu isn't part of the result.
  Menu menu(static_cast<int>(state.range(0)));
  ui::DrawList list;
  for (auto _ : state) {
    // The same list serves every pass; emptying it first makes the "quads" counter below the count
    // of a single frame.
    list.quads.clear();
    list.texts = 0;
    ui::build_draw_list(*menu.scene, {1920, 1080}, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_MenuDrawList)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MenuTap(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Down and up go to the same point with the same pointer, so each pass is one whole tap and no
    // press is carried into the next.
    benchmark::DoNotOptimize(ui::handle_pointer(*menu.scene, 0, ui::PointerPhase::down, {165, 420}));
    ui::handle_pointer(*menu.scene, 0, ui::PointerPhase::up, {165, 420});
  }
}
BENCHMARK(BM_MenuTap)->Arg(200)->Unit(benchmark::kMicrosecond);

// Layout of one 40-character label: reused while nothing changed, redone (shaping and measuring)
// when the string changes every frame, as a running clock's does.
void text_layout(benchmark::State& state, const std::string& text, bool cached) {
  // An empty menu, so the label is the only graphic under the canvas.
  Menu menu(0);
  engine::GameObject& o = menu.scene->create("Label", menu.scene->find("Canvas"));
  ui::rect_transform(o).place({0.5f, 0.5f}, {0, 0}, {1200, 60});
  auto& t = o.add_component<ui::Text>();
  t.text = text;
  const std::string other = text + ".";
  bool flip = false;
  for (auto _ : state) {
    // Swaps between two strings that differ by one full stop. The first pass already picks the
    // longer one, so the text differs from the previous layout every time. The string copy is
    // timed as well.
    if (!cached) t.text = (flip = !flip) ? other : text;
    benchmark::DoNotOptimize(t.layout());
  }
}
// Only the first layout() sees a new string; after that the text is left alone.
void BM_TextLayoutCached(benchmark::State& state) { text_layout(state, kLatin, true); }
void BM_TextLayoutUncached(benchmark::State& state) { text_layout(state, kLatin, false); }
void BM_ArabicTextLayoutUncached(benchmark::State& state) { text_layout(state, kArabic, false); }
BENCHMARK(BM_TextLayoutCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArabicTextLayoutUncached)->Unit(benchmark::kMicrosecond);

// The string's bitmap: rasterised each time, or fetched from the text cache.
void BM_TextRasterUncached(benchmark::State& state) {
  // The bitmap is a temporary that lives to the end of this statement, so its pointer is still
  // valid inside DoNotOptimize(). Freeing it counts towards the time.
  for (auto _ : state) benchmark::DoNotOptimize(ui::render_text(kLatin, ui::FontStyle::regular, 36).rgba.data());
}
BENCHMARK(BM_TextRasterUncached)->Unit(benchmark::kMicrosecond);

void BM_TextRasterCached(benchmark::State& state) {
  // The loader does the real rasterising but makes no texture: it returns a fixed 1 with the
  // bitmap's size. A miss therefore costs about as much as a pass of BM_TextRasterUncached.
  ui::TextCache cache(
      [](const ui::TextKey& k) {
        const ui::TextBitmap bmp = ui::render_text(k.text, k.style, k.pixel_size);
        return ui::TextTexture{1, {bmp.width, bmp.height}};
      },
      nullptr);
  const ui::TextKey key{kLatin, ui::FontStyle::regular, 36};
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.get(key).size);
    // Marks the end of a frame after each lookup, as a running UI would, so its cost is part of
    // the reading.
    cache.end_frame();
  }
}
BENCHMARK(BM_TextRasterCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
