#pragma once
// ClipPlayer: the playback both animation components share. It plays keyframe clips on its object
// and the children its tracks name, starts its entry clip whenever it is enabled (so enabling it
// is how a track piece or a cut-scene is set going) and stops, keeping the pose, when disabled.
// A track that moves a kinematic body hands the pose to the physics world, so what stands on the
// body (or is parented under it) is carried.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/game_object.h"

namespace engine::anim {

class ClipPlayer : public Component {
 public:
  /// Clip started on enable: by name, or the first clip when empty.
  std::string entry_clip;
  /// When false, enabling starts nothing until play() (or an animator's rule) does.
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
  /// While off, the clip's time, events and rules go on as ever but its pose is not written: for
  /// scenery no camera can show. Turning it back on writes the pose of the current time at once,
  /// the very pose it would have had. Clips that move a kinematic body always pose.
  void set_posing(bool posing);
  bool posing() const { return posing_; }

  void on_enable() override;
  void on_disable() override;
  void update() override;
  void fixed_update() override;
  void remap_refs(const CloneMap& map) override;

 protected:
  /// Runs at the start of every advance, before the clip moves (an animator's state rules).
  virtual void before_advance() {}

 private:
  void advance(double dt);
  void apply_pose(double dt);
  void resolve_bindings();

  std::vector<Clip> clips_;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
  bool fresh_ = false;  // nothing advanced since play(): events at 0 still due
  bool posing_ = true;
  // The objects the current clip moves, with the index of each channel's track (-1: none).
  struct Binding {
    Ref<GameObject> object;
    int position = -1, rotation = -1, scale = -1;
  };
  std::vector<Binding> bindings_;
  bool bindings_dirty_ = true;
};

}  // namespace engine::anim
