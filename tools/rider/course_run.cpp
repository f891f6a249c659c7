/*
 * Lets a simulated rider take a bike over a level, a given layout or the test track, and reports
 * how the run ended. One World holds the clock, the runtime with its services and the scenes, and
 * is reused from run to run. stand() loads the course and waits until the bike may go; run() then
 * repeats a cycle of looking at the scene, checking for an end, setting keys and stepping a frame.
 * odds() repeats run() over a row of seeds to show how often the course is finished.
 */
#include "tools/rider/course_run.h"

#include <unistd.h>
#include <filesystem>

#include "engine/anim/physics_mover.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/store/store.h"
#include "game/bike/bike_tags.h"
#include "game/level/level_report.h"
#include "game/scenes/level/level_scene.h"
#include "game/scenes/test_track/test_track.h"
#include "game/state/shared_state.h"

namespace rider {
namespace {

namespace names = game::bike_names;
constexpr double kFrame = 1.0 / 60.0;
// In simulated seconds, not real time: 7200 frames at most for the riding part of a run.
constexpr double kLongest = 120.0;
// The test track's finish: past the last of its bumps.
constexpr float kTestTrackFinish = game::kTestTrack.bumps_x + 5 * 6.0f + 15.0f;

// On the test track nothing ends a run, so the rider's body reports a touch of the ground itself.
struct GroundTouch : engine::Component {
  // Stays set after the first touch, so run() can test it once a frame.
  bool touched = false;
  void on_trigger_enter(engine::Collider& other) override {
    if (other.game_object().compare_tag(names::kGroundTag)) touched = true;
  }
};

}  // namespace

int Odds::finishes() const {
  int n = 0;
  for (const RunResult& r : runs) n += r.finished ? 1 : 0;
  return n;
}

std::string course_name(int course) { return course == kTestTrack ? "test track" : "level " + std::to_string(course); }

struct CourseRunner::World {
  World() : runtime(&clock) {
    // The process id in the name keeps bench processes running side by side out of each other's
    // directory.
    data_dir = std::filesystem::temp_directory_path() / ("switchback-rider-" + std::to_string(::getpid()));
    engine::anim::install_physics_body_mover();
    runtime.set_service(std::shared_ptr<engine::Store>(engine::Store::in_memory()));
    input = &runtime.set_service(std::make_shared<engine::Input>());
    runtime.set_service(std::make_shared<engine::services::AdService>(engine::services::AdMode::instant));
    runtime.set_service(std::make_shared<engine::services::Analytics>(data_dir));
    runtime.set_service(std::make_shared<engine::services::Links>()).set_launch(false);
    runtime.set_input_hook([this] { input->begin_frame(); });
    runtime.scenes().add("Splash", [](engine::Scene&) {});
    runtime.scenes().add("MainMenu", [](engine::Scene&) {});
    runtime.scenes().add(game::kLevelSceneName, game::build_level_scene);
    // This builder and the next read bike and layout when the scene is loaded, not here, so
    // stand() must fill them in before it loads.
    track_index = runtime.scenes().add("testtrack", [this](engine::Scene& s) { game::build_test_track(s, bike); });
    course_index = runtime.scenes().add("course", [this](engine::Scene& s) { game::build_course_scene(s, layout); });
  }
  ~World() {
    runtime.scenes().unload_all();
    // The error code form of remove_all reports failure without an exception, which must not leave
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(data_dir, ignored);
  }
  void frame() {
    clock.advance(kFrame);
    runtime.frame(kFrame);
    t += kFrame;
  }

  // The clock is declared before the runtime, which is built with its address, and so also
  // outlives it on destruction.
  engine::ManualClock clock;
  engine::Runtime runtime;
  engine::Input* input = nullptr;
  std::filesystem::path data_dir;
  int track_index = 0, course_index = 0;
  game::LevelLayout layout;  // the course scene's
  int bike = 0;
  double t = 0.0;
};

CourseRunner::CourseRunner() : world_(std::make_unique<World>()) {}
CourseRunner::~CourseRunner() = default;

engine::Scene* CourseRunner::stand(const Course& course, int bike) {
  World& w = *world_;
  game::state::shared.reset();
  w.input->begin_frame();
  w.bike = bike;
  w.t = 0.0;
  // A given layout takes precedence: the number means the test track only when there is none.
  if (!course.layout && course.number == kTestTrack) {
    w.runtime.scenes().load(w.track_index);
    // The test track has no countdown to wait for, so the bike gets 120 frames, two seconds, to
    // settle.
    for (int i = 0; i < 120; ++i) w.frame();
  } else {
    if (course.layout) {
      // Copied into the World because the scene's builder reads it from there, and the caller's
      // layout need not outlive the run.
      w.layout = *course.layout;
      // The run is chosen before the scene is loaded, and a refused choice skips the load. Either
      // failure gives null, which run() reports as "no level".
      if (!game::choose_level_run(course.number, bike) || !w.runtime.scenes().load(w.course_index)) return nullptr;
    } else if (!game::enter_level(w.runtime, course.number, bike)) {
      return nullptr;
    }
    w.frame();
    // The countdown, and level 14's bike coming in on its transporter.
    while (w.t < 15.0 && game::level_run_state(*w.runtime.active_scene()) == "countdown") w.frame();
  }
  return w.runtime.active_scene();
}

void CourseRunner::frames(int n) {
  for (int i = 0; i < n; ++i) world_->frame();
}

engine::Store& CourseRunner::settings() { return *world_->runtime.service<engine::Store>(); }

RunResult CourseRunner::run(const Course& course, int bike, std::uint32_t seed, const Limits& limits,
                            const Watch& watch) {
  const bool test_track = !course.layout && course.number == kTestTrack;
  World& w = *world_;
  RunResult out;
  HumanRider person(seed, limits);
  person.let_go(*w.input);
  engine::Scene* standing = stand(course, bike);
  if (!standing) return {false, 0.0, 0.0f, "no level"};
  GroundTouch* touch = nullptr;
  if (test_track) {
    engine::GameObject* root = standing->find_with_tag(names::kRootTag);
    if (root) touch = &root->find(names::kRider)->find(names::kTorso)->add_component<GroundTouch>();
  }
  // Taken after stand(), so the countdown counts neither towards the reported time nor towards the
  // longest run.
  const double started = w.t;
  Sight sight;
  while (w.t - started < kLongest) {
    // Fetched again on each pass, because a frame may have replaced the active scene.
    engine::Scene& scene = *w.runtime.active_scene();
    if (!look(scene, w.t, sight)) {
      w.frame();
      // With no bike in sight the run keeps stepping without touching the keys, and gives up once
      // more than 10 s have passed since the start.
      if (w.t - started > 10.0) return {false, w.t - started, 0.0f, "no bike"};
      continue;
    }
    out.reached_x = sight.position.x;
    if (test_track) {
      if (touch && touch->touched) {
        out.end = "crash";
        break;
      }
      if (sight.position.x > kTestTrackFinish) {
        out.end = "finish";
        break;
      }
    } else {
      // The finish is tested before the crash, so a frame that shows both counts as finished.
      if (game::state::shared.rider.finish) {
        out.end = "finish";
        break;
      }
      const std::string state = game::level_run_state(scene);
      if (game::state::shared.bike.crash || state == "continue" || state == "failed") {
        // The crash flag wins over the level's state. Without it the state's own name, "continue"
        // or "failed", becomes the result.
        out.end = game::state::shared.bike.crash ? "crash" : state;
        break;
      }
    }
    // The keys are set from what was just seen and take effect in the frame below. The watcher is
    // called in between, so it sees the same moment as the rider.
    person.ride(sight, *w.input);
    if (watch) watch(scene, w.t - started);
    w.frame();
  }
  // No end was recorded, which means the loop ran out its 120 s.
  if (out.end.empty()) out.end = "timeout";
  out.finished = out.end == "finish";
  out.seconds = w.t - started;
  person.let_go(*w.input);
  return out;
}

Odds CourseRunner::odds(const Course& course, int bike, int seeds, const Limits& limits, std::uint32_t first_seed) {
  Odds o;
  // Seeds run on from the first: three from 7 are 7, 8 and 9, and the results keep that order, so
  // a single run can be repeated by its seed.
  for (int i = 0; i < seeds; ++i)
    o.runs.push_back(run(course, bike, first_seed + static_cast<std::uint32_t>(i), limits));
  return o;
}

}  // namespace rider
