// The frame limiter keeps a steady schedule: early frames wait out their slot, a late one
// starts a new schedule instead of making the next frames rush to catch up.
#include <gtest/gtest.h>

#include "engine/platform/frame_limiter.h"

namespace {

TEST(FrameLimiter, EarlyFramesWaitLateOnesResetTheSchedule) {
  engine::FrameLimiter limiter(50.0);  // 20 ms a frame
  EXPECT_DOUBLE_EQ(limiter.frame_done(1.000), 0.0) << "the first frame sets the schedule";
  EXPECT_NEAR(limiter.frame_done(1.005), 0.015, 1e-9) << "due at 1.020";
  EXPECT_NEAR(limiter.frame_done(1.030), 0.010, 1e-9) << "due at 1.040, on the schedule, not 20 ms after the last";
  EXPECT_DOUBLE_EQ(limiter.frame_done(1.100), 0.0) << "late";
  EXPECT_NEAR(limiter.frame_done(1.101), 0.019, 1e-9) << "a fresh schedule from the late frame";

  limiter.set_max_fps(0.0);
  EXPECT_DOUBLE_EQ(limiter.frame_done(1.102), 0.0) << "off";
  limiter.set_max_fps(50.0);
  EXPECT_DOUBLE_EQ(limiter.frame_done(1.103), 0.0) << "back on: a new schedule";
  EXPECT_NEAR(limiter.frame_done(1.113), 0.010, 1e-9);
}

}  // namespace
