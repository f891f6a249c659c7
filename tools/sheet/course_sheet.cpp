// The course sheet: one PNG with a row per course, the whole course seen from afar beside the
// start as the player sees it, each row labelled with its level. The pictures come from the game
// itself (`switchback --level N --screenshot`), so the sheet shows what the renderer draws.
//   course_sheet [--game PATH] [--out FILE] [--keep DIR] [LEVEL...]
// Needs a display: tools/course_sheet.sh starts one under Xvfb when there is none.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/level/level_layout.h"
#include "tools/sheet/sheet_image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRowHeight = 480;
constexpr glm::ivec2 kOverview{1600, kRowHeight};  // drawn at this size
constexpr glm::ivec2 kStartShot{1280, 720};        // drawn at the game's reference size, then shrunk
constexpr glm::ivec2 kStartCell{kRowHeight * 16 / 9, kRowHeight};
constexpr int kLabelWidth = 150;
constexpr int kGap = 8;
constexpr int kOverviewFrame = 3;  // the course has settled in its first frames
constexpr int kStartFrame = 60;    // the bike stands at the start, the countdown running

/// Runs `args` (args[0] the program) with its output in `log`; true when it exits 0.
bool run(const std::vector<std::string>& args, const fs::path& log) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (std::FILE* out = std::freopen(log.c_str(), "w", stdout)) dup2(fileno(out), 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string size_arg(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

struct Shots {
  engine::Image overview, start;
};

Shots shoot(const fs::path& game, const fs::path& work, int level) {
  const std::string n = std::to_string(level);
  const fs::path data = work / "data";
  const fs::path overview = work / ("overview-" + n + ".png"), start = work / ("start-" + n + ".png");
  const std::vector<std::string> common{game.string(), "--data-dir", data.string(), "--level", n};
  std::vector<std::string> far = common, near = common;
  far.insert(far.end(), {"--overview", "--size", size_arg(kOverview), "--screenshot", overview.string(), "--frames",
                         std::to_string(kOverviewFrame)});
  near.insert(near.end(), {"--size", size_arg(kStartShot), "--screenshot", start.string(), "--frames",
                           std::to_string(kStartFrame)});
  Shots shots;
  if (run(far, work / ("overview-" + n + ".log"))) shots.overview = engine::load_png(overview.string());
  if (run(near, work / ("start-" + n + ".log"))) shots.start = engine::load_png(start.string());
  return shots;
}

void label(engine::Image& sheet, int level, int y) {
  sheet::write(sheet, std::to_string(level), kGap + 12, y + 14, 64, 0xFFFFFF, true);
  sheet::write(sheet, std::string(game::theme_of_mode(game::mode_of_level(level))), kGap + 14, y + 100, 20, 0xC9CED8,
               false);
}

/// A cell for a picture the game could not draw.
void missing(engine::Image& sheet, int x, int y, glm::ivec2 size, const fs::path& log) {
  sheet::fill(sheet, x, y, size, 0x5A1E22);
  sheet::write(sheet, "not drawn: see " + log.filename().string(), x + 16, y + 16, 22, 0xFFFFFF, false);
}

fs::path default_game(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0);
  return self.parent_path().parent_path().parent_path() / "bin" / "switchback";  // build/tools/sheet/ -> build/bin/
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::set_echo(false);
  fs::path game = default_game(argv[0]), out = "course_sheet.png", keep;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--game" || a == "--out" || a == "--keep") && i + 1 < argc)
      (a == "--game" ? game : a == "--out" ? out : keep) = argv[++i];
    else if (const int n = std::atoi(a.c_str()); n >= 1 && n <= game::kLevelCount) levels.push_back(n);
    else {
      std::fprintf(stderr, "usage: course_sheet [--game PATH] [--out FILE] [--keep DIR] [LEVEL...] (levels 1-%d)\n",
                   game::kLevelCount);
      return 2;
    }
  }
  if (levels.empty())
    for (int n = 1; n <= game::kLevelCount; ++n) levels.push_back(n);
  if (!fs::exists(game)) {
    std::fprintf(stderr, "course_sheet: no game at %s (give --game PATH)\n", game.c_str());
    return 2;
  }
  std::error_code ec;
  const fs::path work = keep.empty() ? fs::temp_directory_path() / ("course_sheet." + std::to_string(getpid())) : keep;
  fs::create_directories(work / "data", ec);

  const int width = kLabelWidth + kOverview.x + kStartCell.x + 4 * kGap;
  const int height = static_cast<int>(levels.size()) * (kRowHeight + kGap) + kGap;
  engine::Image sheet = sheet::blank(width, height, 0x1B1F2A);
  int failures = 0;
  for (std::size_t row = 0; row < levels.size(); ++row) {
    const int level = levels[row];
    const int y = kGap + static_cast<int>(row) * (kRowHeight + kGap);
    std::fprintf(stderr, "course_sheet: level %d\n", level);
    const Shots shots = shoot(game, work, level);
    label(sheet, level, y);
    const int x_overview = kLabelWidth + 2 * kGap, x_start = x_overview + kOverview.x + kGap;
    const std::string n = std::to_string(level);
    if (shots.overview.empty()) missing(sheet, x_overview, y, kOverview, work / ("overview-" + n + ".log")), ++failures;
    else sheet::paste(sheet, sheet::resized(shots.overview, kOverview), x_overview, y);
    if (shots.start.empty()) missing(sheet, x_start, y, kStartCell, work / ("start-" + n + ".log")), ++failures;
    else sheet::paste(sheet, sheet::resized(shots.start, kStartCell), x_start, y);
  }
  if (!engine::save_png(out.string(), sheet)) return 1;
  if (keep.empty() && failures == 0) fs::remove_all(work, ec);
  std::printf("%s: %zu courses%s\n", out.c_str(), levels.size(),
              failures
                  ? (", " + std::to_string(failures) + " pictures not drawn (logs in " + work.string() + ")").c_str()
                  : "");
  return failures ? 1 : 0;
}
