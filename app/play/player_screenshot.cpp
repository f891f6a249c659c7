/*
 * Finds a time-stamped name in the screenshots folder, writes the frame there and posts a notice
 * for success and failure alike.
 */
#include "app/play/player_screenshot.h"

#include <ctime>
#include <system_error>

#include "engine/ui/notice.h"

namespace app {

std::filesystem::path save_player_screenshot(const std::filesystem::path& data_dir, const engine::Image& frame) {
  const std::filesystem::path folder = data_dir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Stays as the name when the local time can't be had. The full stamp is 26 characters and a
  // terminator, so it fits in 32.
  char stamp[32] = "switchback";
  const std::time_t now = std::time(nullptr);
  if (std::tm local{}; localtime_r(&now, &local))
    std::strftime(stamp, sizeof stamp, "switchback-%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string(stamp) + ".png");
  // A second shot in the same second becomes "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(file, ec) && n < 100; ++n)
    file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  if (ec || frame.empty() || !engine::save_png(file.string(), frame)) {
    engine::ui::notify({"Could not save the screenshot in " + folder.string()});
    return {};
  }
  engine::ui::notify({"Screenshot saved to " + file.string()});
  return file;
}

}  // namespace app
