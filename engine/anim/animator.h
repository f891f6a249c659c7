#pragma once
// Animator: plays keyframe clips on its object and the children its tracks name. It starts its
// entry clip whenever it is enabled (so enabling it is how a track piece or a cut-scene is set
// going) and stops, keeping the pose, when disabled. Bool parameters and triggers drive simple
// state rules: a trigger, or a bool taking a value, starts a named clip.
//
// Triggers stay set until a rule uses them (like a latch), so a trigger set while the animator
// is disabled fires once it is enabled again. A bool rule fires when the bool becomes its value.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/game_object.h"

namespace engine::anim {

class Animator : public Component {
 public:
  /// Clip started on enable: by name, or the first clip when empty.
  std::string entry_clip;
  /// When false, enabling starts nothing until a rule or play() does.
  bool play_on_enable = true;
  /// Playback rate; 1 is real speed.
  float speed = 1.0f;
  /// Run on unscaled time (interface animations that play while the game is paused).
  bool unscaled_time = false;
  /// Advance in the fixed steps instead of once per frame. Switched on by itself once a track
  /// moves a kinematic body (a moving platform), so the body moves in step with the physics.
  bool animate_physics = false;

  /// Adds a clip and returns it for further keys. Names should be unique.
  Clip& add_clip(Clip clip);
  const std::vector<Clip>& clips() const { return clips_; }
  Clip* find_clip(std::string_view name);

  /// Starts `clip` from `normalized_time` (0 = start). "" names the entry clip. False (and a log
  /// line) when there is no such clip.
  bool play(std::string_view clip = "", float normalized_time = 0.0f);
  /// Stops playback; the pose stays where it is.
  void stop();
  bool is_playing() const { return playing_; }
  /// Name of the clip playing or last played, "" before any.
  const std::string& current_clip() const;
  /// Elapsed time over duration: grows past 1 while a looping clip repeats, 1 when a one-shot ended.
  float normalized_time() const;
  /// Jumps the current clip to `seconds` and applies its pose now.
  void sample_at(float seconds);

  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  /// Sets a trigger; it stays set until a rule consumes it or reset_trigger().
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool is_trigger_set(std::string_view name) const;

  /// When trigger `trigger` is set, consume it and start `clip` from its beginning.
  void on_trigger(std::string trigger, std::string clip);
  /// When bool `parameter` becomes `value`, start `clip` from its beginning.
  void on_bool(std::string parameter, bool value, std::string clip);

  void on_enable() override;
  void on_disable() override;
  void update() override;
  void fixed_update() override;
  void remap_refs(const CloneMap& map) override;

 private:
  struct Param {
    std::string name;
    bool value = false;
    bool trigger = false;
  };
  struct Rule {
    std::string parameter;
    bool trigger = false;
    bool value = true;
    std::string clip;
    bool armed = true;  // bool rules fire once per change to `value`
  };
  Param* param(std::string_view name, bool trigger, bool create);
  const Param* param(std::string_view name) const;
  void evaluate_rules();
  void advance(double dt);
  void apply_pose(double dt);
  void resolve_bindings();

  std::vector<Clip> clips_;
  std::vector<Param> params_;
  std::vector<Rule> rules_;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
  bool fresh_ = false;  // nothing advanced since play(): events at 0 still due
  // The objects the current clip moves, with the index of each channel's track (-1: none).
  struct Binding {
    Ref<GameObject> object;
    int position = -1, rotation = -1, scale = -1;
  };
  std::vector<Binding> bindings_;
  bool bindings_dirty_ = true;
};

}  // namespace engine::anim
