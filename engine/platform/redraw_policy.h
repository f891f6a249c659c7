#pragma once
// When the desktop loop draws, and how much. A frame where nothing changed is not drawn. While the
// player leaves the game alone and only the 3D world moves a little (a showroom bike turning, a
// lamp pulsing), frames are drawn at a calm rate, each with all the damage gathered since the last
// one. Input, any change of the UI, a change of the whole screen or an exposed window draw at once.
// Between calm frames there is nothing to run at all: the loop may sleep until the next one is due
// or an event comes, whichever is first.
#include "engine/render/gl/damage.h"

union SDL_Event;

namespace engine {

class RedrawPolicy {
 public:
  /// Seconds without input after which calm drawing starts.
  static constexpr double kCalmAfter = 1.0;

  /// `calm_fps` <= 0: every changed frame is drawn.
  explicit RedrawPolicy(double calm_fps = 15.0) : calm_fps_(calm_fps) {}

  /// Input and window events (exposure redraws all, any input ends calm drawing).
  void note_event(const SDL_Event& e, double now);
  /// What to draw this frame at time `now` (seconds): the world's and the UI's damage since the
  /// last frame, `whole` when the frame must be drawn whole anyway. none() means skip the frame;
  /// its damage is kept for the next drawn one.
  Damage decide(const Damage& world, const Damage& ui, bool whole, double now);
  /// When the next frame is worth running, as of the last decide(): while calm, the next calm
  /// frame (the loop may sleep until then, or until an event); otherwise that decision's own
  /// time, so the loop runs on at its frame rate.
  double next_due() const { return next_due_; }

 private:
  double calm_fps_;
  Damage pending_;
  bool started_ = false;
  bool exposed_ = true;  // the window's pixels are not ours until we draw them all
  double last_input_ = -1e9;
  double last_drawn_ = -1e9;
  double next_due_ = 0.0;
};

}  // namespace engine
