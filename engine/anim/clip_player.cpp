/*
 * Advances a clip's clock, fires its events and writes its pose to the bound objects. play() only
 * picks the clip and time; the pose follows at the next advance(), driven by update() or
 * fixed_update() according to animate_physics. advance() runs the rules, moves time_, collects
 * events, poses, then calls the handlers. Bindings hold track indices of the current clip, so a
 * change of clip marks them dirty and the next pose looks them up again.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/body_mover.h"
#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine::anim {

// The returned reference lasts until the next add_clip(), which may move the clips in memory.
Clip& ClipPlayer::add_clip(Clip clip) {
  clips_.push_back(std::move(clip));
  bindings_dirty_ = true;
  return clips_.back();
}

Clip* ClipPlayer::find_clip(std::string_view name) {
  for (Clip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool ClipPlayer::play(std::string_view clip, float normalized_time) {
  int index = -1;
  if (clip.empty()) clip = entry_clip;
  if (clip.empty()) {
    index = clips_.empty() ? -1 : 0;
  } else {
    for (std::size_t i = 0; i < clips_.size(); ++i)
      if (clips_[i].name == clip) index = static_cast<int>(i);
  }
  if (index < 0) {
    log::warning("Clip player on \"", game_object().name(), "\": no clip \"", clip, "\" to play");
    return false;
  }
  if (index != current_) bindings_dirty_ = true;
  current_ = index;
  // Held in seconds: 0.5 of a 2 s clip starts at 1 s. Negative input starts at 0; values above 1
  // are kept, which puts a looping clip in a later round.
  time_ = std::max(0.0f, normalized_time) * clips_[index].duration;
  playing_ = true;
  fresh_ = true;
  return true;
}

void ClipPlayer::stop() { playing_ = false; }

const std::string& ClipPlayer::current_clip() const {
  static const std::string none;
  return current_ >= 0 ? clips_[current_].name : none;
}

float ClipPlayer::normalized_time() const {
  if (current_ < 0) return 0.0f;
  const float d = clips_[current_].duration;
  return d > 0.0f ? time_ / d : 1.0f;
}

// Fires no events and leaves playback running or stopped as it was; the pose is written even while
// posing is off.
void ClipPlayer::sample_at(float seconds) {
  if (current_ < 0) return;
  time_ = std::max(0.0f, seconds);
  apply_pose(Time::fixed_delta_time);
}

void ClipPlayer::set_posing(bool posing) {
  if (posing == posing_) return;
  posing_ = posing;
  if (posing_) apply_pose(Time::fixed_delta_time);
}

void ClipPlayer::on_enable() {
  if (play_on_enable && !clips_.empty()) play();
}

void ClipPlayer::on_disable() { playing_ = false; }

void ClipPlayer::update() {
  if (animate_physics) return;
  const Time& t = runtime().time();
  advance(unscaled_time ? t.unscaled_delta_time : t.delta_time);
}

void ClipPlayer::fixed_update() {
  if (animate_physics) advance(Time::fixed_delta_time);
}

void ClipPlayer::remap_refs(const CloneMap&) {
  // The copy's tracks name the same paths below the copy: look them up again.
  bindings_dirty_ = true;
}

void ClipPlayer::resolve_bindings() {
  bindings_.clear();
  bindings_dirty_ = false;
  if (current_ < 0) return;
  const Clip& clip = clips_[current_];
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& track = clip.tracks[i];
    GameObject* target = track.path.empty() ? &game_object() : game_object().find(track.path);
    if (!target) {
      log::warning("Clip player on \"", game_object().name(), "\": clip \"", clip.name, "\" names no object \"",
                   track.path, "\"");
      continue;
    }
    // Tracks for one object share a binding, so its position and rotation reach the mover as one
    // pose.
    auto it =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.object.get() == target; });
    if (it == bindings_.end()) {
      bindings_.push_back(Binding{Ref<GameObject>(target)});
      it = bindings_.end() - 1;
    }
    const int index = static_cast<int>(i);
    switch (track.channel) {
      case Channel::position: it->position = index; break;
      case Channel::rotation: it->rotation = index; break;
      case Channel::scale: it->scale = index; break;
    }
  }
}

void ClipPlayer::apply_pose(double dt) {
  if (current_ < 0) return;
  if (bindings_dirty_) resolve_bindings();
  const Clip& clip = clips_[current_];
  float at = time_;
  // At 2.5 s a looping 1 s clip samples 0.5 s; a one-shot holds at its duration.
  if (clip.loop && clip.duration > 0.0f) at = std::fmod(time_, clip.duration);
  else at = std::min(time_, clip.duration);
  for (const Binding& b : bindings_) {
    GameObject* o = b.object.get();
    if (!o) continue;
    Transform& t = o->transform();
    if (b.scale >= 0) t.set_local_scale(sample(clip.tracks[b.scale], at));
    if (b.position < 0 && b.rotation < 0) continue;
    // A channel without a track keeps the object's present value.
    const glm::vec3 position = b.position >= 0 ? sample(clip.tracks[b.position], at) : t.local_position();
    const glm::quat rotation =
        b.rotation >= 0 ? quat_from_euler(sample(clip.tracks[b.rotation], at)) : t.local_rotation();
    // Once the mover takes a pose, fixed_update() advances the clip from then on; nothing in this
    // class switches it back.
    if (apply_local_pose(*o, position, rotation, dt)) animate_physics = true;
  }
}

void ClipPlayer::advance(double dt) {
  // Runs even while stopped, so a rule can start a clip, and before `clip` is bound below, because
  // a rule may change current_.
  before_advance();
  if (!playing_ || current_ < 0) return;
  const Clip& clip = clips_[current_];
  const float d = clip.duration;
  const float before = time_;
  time_ += static_cast<float>(dt) * speed;

  // Events crossed by this step, collected first: a handler may stop, replay or disable us.
  std::vector<std::function<void()>> due;
  // A window leaves out its start, which the step before already covered, except on the first step
  // after play() or at the start of a new round.
  auto collect = [&](float from, float to, bool include_from) {
    for (const ClipEvent& e : clip.events)
      if ((include_from ? e.time >= from : e.time > from) && e.time <= to && e.fn) due.push_back(e.fn);
  };
  bool ended = false;
  if (!clip.loop || d <= 0.0f) {
    if (time_ >= d) {
      time_ = d;
      ended = true;
    }
    collect(before, time_, fresh_);
  } else {
    const float c0 = std::floor(before / d), c1 = std::floor(time_ / d);
    if (c0 == c1) {
      collect(before - c0 * d, time_ - c0 * d, fresh_);
    } else {
      // A 1 s loop going from 0.8 to 2.3 collects (0.8, 1], then all of round 1, then [0, 0.3].
      // The cap bounds the work of a huge step to 99 whole rounds in between.
      collect(before - c0 * d, d, fresh_);
      for (float c = c0 + 1.0f; c < c1 && c < c0 + 100.0f; c += 1.0f) collect(0.0f, d, true);
      collect(0.0f, time_ - c1 * d, true);
    }
  }
  fresh_ = false;
  if (posing_ || animate_physics) apply_pose(dt);
  // Cleared before the handlers run, so a handler's play() is not undone.
  if (ended) playing_ = false;
  for (auto& fn : due) fn();
}

}  // namespace engine::anim
