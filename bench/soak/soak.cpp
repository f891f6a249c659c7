// An hour of game time in one session: the cycle (menu → level → crash → continue → finish →
// next level → crash → restart → crash → home) over and over, headless at 60 fps. Resident
// memory after the first cycle (every scene loaded once) and at the end must be within 5 %, and
// no error may be logged beyond the menu's own two debug lines.
//   soak [GAME_SECONDS]        (default 3600)
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/cli/options.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "app/session/session.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

long resident_kb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The menu script logs these at the error level by design; they say nothing went wrong.
bool is_menu_debug_line(const std::string& text) { return text == "level panel" || text == "bike 1 is locked"; }

}  // namespace

int main(int argc, char** argv) {
  const double game_seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
  setenv("SWITCHBACK_ADS", "instant", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char tmpl[] = "/tmp/switchback-soak-XXXXXX";
  app::Options options;
  options.data_dir = mkdtemp(tmpl);
  options.mode = app::Mode::headless;

  std::ifstream in(SWITCHBACK_SOAK_CYCLE);
  const nlohmann::json cycle = nlohmann::json::parse(in, nullptr, false);
  engine::log::set_echo(false);
  engine::ManualClock clock;
  app::Session session(options, &clock, /*headless=*/true);
  std::string error;
  const auto steps = app::parse_script(cycle, session.report_sections(), error);
  if (!steps || !session.start("", error)) {
    std::cerr << "soak: " << error << "\n";
    return 2;
  }
  app::ScriptRunner runner(session.runtime(), clock, session.store(), session.drivers(), session.report_sections(), 60);
  const auto began = std::chrono::steady_clock::now();
  long first = 0, peak = 0;
  int cycles = 0;
  while (session.runtime().time().time < game_seconds) {
    std::ostringstream why;
    if (runner.run(*steps, why) != 0) {
      std::cerr << "soak: cycle " << cycles << " failed: " << why.str();
      return 1;
    }
    ++cycles;
    const long now = resident_kb();
    if (cycles == 1) first = now;
    peak = std::max(peak, now);
  }
  const long last = resident_kb();
  int errors = 0;
  for (const auto& line : engine::log::kept())
    if (line.level == engine::log::Level::error && !is_menu_debug_line(line.text)) {
      if (errors++ < 5) std::cerr << "soak: error logged: " << line.text << "\n";
    }
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double growth = 100.0 * static_cast<double>(last - first) / static_cast<double>(first);
  std::printf(
      "soak: %d cycles, %.0f s of game time in %.1f s; resident memory after the first cycle %ld kB, "
      "at the end %ld kB (%+.1f %%), peak %ld kB; %d errors logged\n",
      cycles, session.runtime().time().time, real, first, last, growth, peak, errors);
  std::error_code ec;
  std::filesystem::remove_all(options.data_dir, ec);
  return growth <= 5.0 && errors == 0 ? 0 : 1;
}
