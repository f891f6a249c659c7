#pragma once
// F12: the frame on screen saved as a PNG in the data folder's screenshots/, and a notice naming it.
#include <filesystem>

#include "engine/platform/screenshot.h"

namespace app {

/// Saves `frame` as screenshots/switchback-YYYYMMDD-HHMMSS.png under `data_dir` (a number is added
/// when that name is taken) and tells the player where, or why it could not be saved. Returns the
/// file written, empty on failure.
std::filesystem::path save_player_screenshot(const std::filesystem::path& data_dir, const engine::Image& frame);

}  // namespace app
