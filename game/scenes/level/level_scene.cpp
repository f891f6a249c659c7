#include "game/scenes/level/level_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sky/backdrop.h"
#include "engine/services/locale_manager.h"
#include "engine/ui/notice.h"
#include "game/audio/master_mute.h"
#include "game/audio/mix_levels.h"
#include "game/audio/my_audio_settings.h"
#include "game/audio/play_sound.h"
#include "game/audio/sound_files.h"
#include "game/bike/bike_def.h"
#include "game/bike/bike_prefab.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/play_on_show.h"
#include "game/camera/follow_cameras.h"
#include "game/camera/smooth_follow.h"
#include "game/help/controls_overlay.h"
#include "game/level/body_trigger.h"
#include "game/level/game_play_design.h"
#include "game/level/level_layout.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/hud_builder.h"
#include "game/scenes/level/layout_builder.h"
#include "game/scenes/level/level_fx.h"
#include "game/scenes/level/panels_builder.h"
#include "game/scenes/level/scenery.h"
#include "game/scenes/level/track_fittings.h"
#include "game/scenes/level/transporter.h"
#include "game/state/keys.h"
#include "game/state/store.h"
#include "game/track/pieces/register.h"
#include "game/ui/kit.h"
#include "game/ui/looks.h"

namespace game {

namespace {

using engine::GameObject;

engine::MaterialPtr flat(unsigned color, float emission = 0.0f) {
  auto m = engine::Material::make(engine::rgb_hex(color));
  m->emission = emission;
  return m;
}

GameObject& mesh_object(engine::Scene& scene, GameObject* parent, std::string name, engine::MeshPtr mesh,
                        engine::MaterialPtr material, glm::vec3 position) {
  GameObject& o = scene.create(std::move(name), parent);
  o.transform().set_local_position(position);
  o.add_component<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

void build_sound_manager(engine::Scene& scene) {
  GameObject& manager = scene.create("SoundManager");
  manager.add_component<engine::AudioSource>();
  GameObject& voice = scene.create("voiceOvers", &manager);
  voice.add_component<engine::AudioSource>();
  manager.add_component<PlaySound>().LoadDefaultClips();
  manager.add_component<MyAudioSettings>();
}

engine::AudioSource& audio_object(engine::Scene& scene, const char* name, const char* clip, bool loop, bool enabled) {
  GameObject& o = scene.create(name);
  auto& source = o.add_component<engine::AudioSource>();
  if (clip) source.set_clip(engine::AudioClip::load_sound(clip));
  source.set_loop(loop);
  source.play_on_awake = true;
  source.set_enabled(enabled);
  return source;
}

void build_effects(engine::Scene& scene, GamePlayDesign& c, const LevelLayout& l) {
  // "AudioSources": the star pickup sound on its first child.
  GameObject& sounds = scene.create("AudioSources");
  auto& pickup = scene.create("starPickup", &sounds).add_component<engine::AudioSource>();
  pickup.set_clip(engine::AudioClip::load_sound(sounds::kStarPickup));
  // ... and a mine's blast on the second.
  scene.create("mineBlast", &sounds)
      .add_component<engine::AudioSource>()
      .set_clip(engine::AudioClip::load_sound(sounds::kMineBlast));
  scene.create("CoinSmoke").add_component<engine::ParticleSystem>(engine::ParticlePreset::coin_smoke);

  GameObject& fireworks = scene.create("Firewoks");
  fireworks.transform().set_position({l.finish.x + 6.0f, ground_height_at(l, l.finish.x) + 8.0f, 6.0f});
  auto& burst = fireworks.add_component<engine::ParticleSystem>(engine::ParticlePreset::fireworks);
  burst.settings.looping = true;
  fireworks.add_component<PlayOnShow>();
  // The finish camera watches the celebration until the complete panel comes up.
  fireworks.add_component<ShowWithMe>().target = c.LevelCompleteCam;
  c.Firewoks = fireworks;

  c.crowdCheeringAudio = audio_object(scene, "crowdCheeringAudio", sounds::kCrowdCheer, true, false);
  c.crowdCheeringAudio->set_volume(mix::kCrowdLoop);
  c.gameplayAudio = audio_object(scene, "gameplayAudio", nullptr, true, false);
  c.gameplayAudio->set_bus(engine::AudioBus::music);
}

/// Returns the chosen level's course.
GameObject& build_world(engine::Scene& scene, GamePlayDesign& c, const LevelLayout& current) {
  GameObject& sky = scene.create("Sky");
  sky.add_component<engine::Backdrop>(engine::sky_theme_for_mode(current.mode));
  auto& light = sky.add_component<engine::Light>();
  light.color = engine::sky_style(engine::sky_theme_for_mode(current.mode)).key_light;
  sky.transform().set_euler_angles({35.0f, -30.0f, 0.0f});

  GameObject& levels = scene.create("LevelsToEnable");
  GameObject* chosen = nullptr;
  // Only the chosen course is built: the level controller finds a course by its place among
  // these, so every other level keeps its place as an empty object.
  for (int level = 1; level <= kLevelCount; ++level) {
    GameObject& built = level == current.level ? build_layout(scene, levels, current)
                                               : scene.create("Level " + std::to_string(level), &levels);
    built.set_active(false);
    if (level == current.level) chosen = &built;
  }
  c.LevelsToEnable = levels;

  // Floors: bands behind the course that several levels share (see the floor table), each
  // dressed in the look of the mode it shows in.
  GameObject& floors = scene.create("floors");
  for (int i = 0; i < 5; ++i) {
    GameObject& floor = build_floor(scene, floors, current, i);
    // The scene shows the mountain floor; the table switches per level (22 keeps it).
    floor.set_active(i == 1);
    c.floors[static_cast<std::size_t>(i)] = floor;
  }

  GameObject& flag = scene.create("OriginalFlag");
  flag.transform().set_position({current.finish.x + 1.5f, ground_height_at(current, current.finish.x), 3.4f});
  mesh_object(scene, &flag, "pole", engine::make_box({0.12f, 6.0f, 0.12f}), flat(0xDDDDDD), {0.0f, 3.0f, 0.0f});
  for (int i = 0; i < 4; ++i)
    mesh_object(scene, &flag, "cloth", engine::make_box({0.45f, 0.45f, 0.05f}), flat(i % 3 ? 0x111111 : 0xFFFFFF),
                {0.3f + 0.45f * static_cast<float>(i % 2), 5.6f - 0.45f * static_cast<float>(i / 2), 0.0f});
  c.OriginalFlag = flag;
  c.SignalLightGreen = flat(0x3CC46A, 0.9f);
  return *chosen;
}

void build_cameras(engine::Scene& scene, GamePlayDesign& c, const LevelLayout& l) {
  GameObject& cam = scene.create("mainCam");
  cam.set_tag(bike_names::kMainCameraTag);
  cam.transform().set_position({l.start.x, l.start.y + 5.0f, -10.0f});
  cam.add_component<engine::Camera>();
  add_follow_cameras(cam, state::keys::get(state::store(), state::keys::CameraView) == 1);
  c.mainCam = cam;

  GameObject& complete = scene.create("LevelCompleteCam");
  // A little above the riders' line, looking down on the gate and the crowd stand behind it.
  complete.transform().set_position({l.finish.x - 5.0f, ground_height_at(l, l.finish.x) + 4.8f, -13.0f});
  complete.transform().set_euler_angles({10.0f, 0.0f, 0.0f});
  complete.add_component<engine::Camera>().depth = 5.0f;
  c.LevelCompleteCam = complete;
}

// Level 14 opens with a transporter bringing the bike to the start line on the lane behind the
// track; its camera watches. The bike on its deck rolls down onto the track just as the real one
// comes in (5 s into the clip), and the transporter backs away again.
void build_cut_scene(engine::Scene& scene, GamePlayDesign& c, const LevelLayout& l, bool playing) {
  const float ground = ground_height_at(l, l.start.x);
  constexpr float kLane = 4.6f;  // behind the 4 m ribbon
  GameObject& rig = scene.create("cutscene14");
  rig.transform().set_position({l.start.x, ground, 0.0f});
  GameObject& truck = scene.create("transporter", &rig);
  truck.transform().set_local_position({-40.0f, 0.0f, kLane});
  const auto plain = flat(0xFFFFFF);
  truck.add_component<engine::MeshRenderer>(transporter_mesh(), plain);
  GameObject& bike = scene.create("bike", &truck);
  bike.transform().set_local_position({-0.6f, 1.2f, 0.0f});
  bike.add_component<engine::MeshRenderer>(
      deck_bike_mesh(load_bike(std::clamp(MainMenu::CurrentBike, 0, kBikeCount - 1)).look), plain);

  auto& animator = rig.add_component<engine::anim::Animator>();
  engine::anim::Clip drive;
  drive.name = "drive in";
  drive.duration = 8.5f;
  const glm::vec3 parked{-1.0f, 0.0f, kLane};
  drive.add_key("transporter", engine::anim::Channel::position, 0.0f, {-40.0f, 0.0f, kLane});
  drive.add_key("transporter", engine::anim::Channel::position, 4.0f, parked);
  drive.add_key("transporter", engine::anim::Channel::position, 5.4f, parked);
  drive.add_key("transporter", engine::anim::Channel::position, 8.5f, {-45.0f, 0.0f, kLane});
  const glm::vec3 on_deck{-0.6f, 1.2f, 0.0f};
  const glm::vec3 on_track{1.0f, 0.0f, -kLane};  // tyres on the riding line
  drive.add_key("transporter/bike", engine::anim::Channel::position, 4.2f, on_deck);
  drive.add_key("transporter/bike", engine::anim::Channel::position, 5.0f, on_track);
  drive.add_key("transporter/bike", engine::anim::Channel::scale, 4.98f, glm::vec3(1.0f));
  drive.add_key("transporter/bike", engine::anim::Channel::scale, 5.0f, glm::vec3(0.0f));
  animator.add_clip(std::move(drive));
  animator.set_enabled(false);
  c.cutscene14 = rig;

  GameObject& camera = scene.create("cutSceneCamera", &rig);
  // Close enough that the transporter and the bike on its deck fill the picture as it parks.
  camera.transform().set_local_position({-5.0f, 3.2f, -8.5f});
  camera.transform().set_local_euler_angles({10.0f, 12.0f, 0.0f});
  camera.add_component<engine::Camera>().depth = 10.0f;
  c.cutSceneCamera = camera;
  // The rig belongs to level 14 only.
  rig.set_active(playing);
}

// A bike as the level rides it: the level's HUD (the controller finds its "score text" by name,
// and the bike gets its gauge here), the rider's body trigger and the wheel scripts.
void fit_bike(GamePlayDesign& c, GameObject& bike, int index, int mode, engine::ui::Image* gauge) {
  if (auto* controller = bike.get_component<Motorcycle_Controller>()) controller->nosFillImage = gauge;
  fit_wheels(bike, mode);
  GameObject* rider = bike.find(bike_names::kRider);
  GameObject* torso = rider ? rider->find(bike_names::kTorso) : nullptr;
  if (!torso) {
    engine::log::error("level scene: bike ", index, " has no rider body");
    return;
  }
  auto& body = torso->add_component<BodyTrigger>();
  body.bonesCrackSound = engine::AudioClip::load_sound(sounds::kBonesCrack);
  body.hitSound = engine::AudioClip::load_sound(sounds::kHit);
  body.oohCrowdSound = engine::AudioClip::load_sound(sounds::kCrowdOoh);
  body.BikeCamera = c.mainCam;
}

void build_bikes(engine::Scene& scene, GamePlayDesign& c, const LevelLayout& l, GameObject& course,
                 engine::ui::Image* gauge) {
  GameObject& bikes = scene.create("BikesToEnable");
  bikes.set_active(false);
  const glm::vec3 start{l.start.x, l.start.y, 0.0f};
  for (int i = 0; i < kBikeCount; ++i)
    fit_bike(c, build_bike(scene, i, &bikes, start, {.hud = false}), i, l.mode, gauge);
  c.BikesToEnable = bikes;
  // Checkpoint volumes make a fresh bike from a hidden copy of the chosen one.
  if (has_checkpoints(course)) {
    const int chosen = std::clamp(MainMenu::CurrentBike, 0, kBikeCount - 1);
    GameObject& copy = build_bike(scene, chosen, nullptr, start, {.active = false, .hud = false});
    copy.set_name("respawn bike");
    fit_bike(c, copy, chosen, l.mode, gauge);
    fit_checkpoints(course, copy);
  }
}

/// Returns the HUD's nitro gauge.
engine::ui::Image* build_interface(engine::Scene& scene, GamePlayDesign& c, int level) {
  const ui_kit::Kit ui(scene, ui_kit::level_look());
  GameObject& hud_canvas = ui.canvas("HUD canvas", 0);
  engine::ui::Text* clock = nullptr;
  engine::ui::Text* score = nullptr;
  engine::ui::Text* badge = nullptr;
  engine::ui::Image* nitro = nullptr;
  GameObject& hud = build_hud(scene, hud_canvas, c, {&clock, &score, &badge, &nitro});
  auto& title = badge->game_object().add_component<LocalizedNumber>();
  title.key = "level.level";
  title.fallback = "LEVEL";
  title.number = level;
  hud.set_active(false);  // shown after "GO!"
  c.HUD = hud;
  c.GameTimerText = clock;

  GameObject& panels = ui.canvas("Panels", 10);
  build_panels(scene, panels, c);

  // The controls overlay pauses a run as the pause control does, then shows over the pause panel.
  help::ControlsHelp& help = help::build_controls_overlay(ui);
  engine::Ref<GamePlayDesign> controller(&c);
  help.on_show = [controller] {
    if (controller && controller->HUD && controller->HUD->active_self()) controller->LevelPause();
  };
  // HUD child 9, by the pause control; F1 is the keyboard's way.
  help::question_button(ui, hud, {{1.0f, 1.0f}, {-180.0f, -70.0f}, {80.0f, 80.0f}}, help, ui_kit::KeyFocus::none)
      .game_object()
      .get_component<engine::ui::Image>()
      ->color = engine::ui::rgb(ui_kit::kPanel, 0.6f);  // see-through like the pause control beside it
  return nitro;
}

}  // namespace

// A level that cannot be played leaves at once for the menu, where the notice says why.
class BackToMenu : public engine::Component {
 public:
  void start() override { runtime().scenes().load(1); }  // the menu is position 1 of the scene list
};

void build_level_scene(engine::Scene& scene) {
  // A stored mute holds before any of the level's sources can sound.
  ApplyStoredMasterMute();
  const int level = std::clamp(MainMenu::CurrentLevel, 1, kLevelCount);
  if (level != MainMenu::CurrentLevel)
    engine::log::error("level scene: level ", MainMenu::CurrentLevel, " does not exist; showing level ", level);
  std::string error;
  std::optional<LevelLayout> loaded = load_level(level, &error);
  if (!loaded) {
    engine::ui::notify({"Level " + std::to_string(level) + " cannot be played: " + error, 8.0});
    scene.create("BackToMenu").add_component<BackToMenu>();
    return;
  }
  build_course_scene(scene, *loaded);
}

void build_course_scene(engine::Scene& scene, LevelLayout current) {
  current.level = std::clamp(MainMenu::CurrentLevel, 1, kLevelCount);
  const int level = current.level;
  // The level's sounds and its music decode on the background decoder while the course builds,
  // in the order a ride first plays them, so no frame pays for a sound's first play.
  std::vector<engine::ClipRef> ahead;
  for (const char* name : sounds::kLevelStart) ahead.push_back(engine::AudioClip::load_sound(name));
  ahead.push_back(
      engine::AudioClip::load_sound(PlaySound::ArabicMusic() ? sounds::kGameplayMusicArabic : sounds::kGameplayMusic));
  for (const char* name : sounds::kLevelEffects) ahead.push_back(engine::AudioClip::load_sound(name));
  engine::AudioClip::decode_ahead(std::move(ahead));
  track::register_track_pieces();

  // The sound manager wakes before the controller, which takes its clips at creation.
  build_sound_manager(scene);
  GameObject& scripts = scene.create("GamePlayDesign");
  scripts.set_tag(bike_names::kScriptsTag);
  // The scene's localization library: a level entered straight away speaks the stored language too.
  scripts.add_component<engine::services::LocaleManager>();
  GamePlayDesign& c = scripts.add_component<GamePlayDesign>();

  GameObject& course = build_world(scene, c, current);
  build_cameras(scene, c, current);
  build_cut_scene(scene, c, current, level == 14 && !GamePlayDesign::isCheckPointCollected);
  build_effects(scene, c, current);
  engine::ui::Image* gauge = build_interface(scene, c, level);
  build_bikes(scene, c, current, course, gauge);
  build_progress_map(scene, current);
  if (c.Firewoks) show_victory_with(course, *c.Firewoks);
}

bool choose_level_run(int level, int bike) {
  if (level < 1 || level > kLevelCount || bike < 0 || bike >= kBikeCount) {
    engine::log::error("no level ", level, " with bike ", bike, " (levels 1 to ", kLevelCount, ", bikes 0 to ",
                       kBikeCount - 1, ")");
    return false;
  }
  MainMenu::CurrentLevel = level;
  MainMenu::CurrentBike = bike;
  MainMenu::Currentlives = load_bike(bike).lives + state::keys::get(state::store(), state::keys::lives);
  // Coming straight here skips the menu, which is where the stored steering choice is applied.
  MainMenu::isAcceleormeter = state::keys::get(state::store(), state::keys::control) == "true";
  return true;
}

bool enter_level(engine::Runtime& runtime, int level, int bike) {
  return choose_level_run(level, bike) && runtime.scenes().load(kLevelSceneIndex);
}

}  // namespace game
