/*
 * Plays a script against a session driven by a manual clock and turns the outcome into an exit
 * code and a JSON report. The file is read before the session exists, but its steps are parsed
 * after, because expectations may name the session's report sections. The scene starts once the
 * steps have parsed. A fault before the run returns 2 and prints no report.
 */
#include "app/runner/headless.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/cli/options.h"
#include "app/runner/report.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "app/scenes/build_list.h"
#include "app/session/session.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

namespace app {

int run_headless(const Options& options) {
  const auto began = std::chrono::steady_clock::now();
  std::string why;
  const auto script = read_script_file(options.script_path, why);
  if (!script) {
    std::cerr << "switchback: " << why << "\n";
    return 2;
  }

  // Declared before the session, which keeps a pointer to it, so it is destroyed after the
  // session.
  engine::ManualClock clock;
  Session session(options, &clock, /*headless=*/true);
  if (!session.error().empty()) {
    std::cerr << "switchback: " << session.error() << "\n";
    return 2;
  }
  std::string error;
  const auto steps = parse_script(*script, session.report_sections(), error);
  if (!steps) {
    std::cerr << "switchback: " << options.script_path << ": " << error << "\n";
    return 2;
  }
  if (!session.start(options.scene, error)) {
    std::cerr << "switchback: " << error << "\n";
    return 2;
  }

  ScriptRunner runner(session.runtime(), clock, session.store(), session.drivers(), session.report_sections(),
                      options.fps);
  const int result = runner.run(*steps, std::cerr);
  session.store().save();

  RunFacts facts;
  facts.frames = runner.frames();
  // Counts from the top of the function, so session and scene start-up are included.
  facts.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const auto report =
      make_report(session.runtime(), session.store(), session.data_dir(), session.report_sections(), facts);
  // Stored text and file names need not be UTF-8: report them with replacement characters.
  const std::string printed = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::cout << printed << std::endl;
  if (!options.report_path.empty()) {
    std::ofstream out(options.report_path);
    out << printed << "\n";
    // Also catches a file that did not open, since its stream is already in a failed state.
    if (!out) {
      std::cerr << "switchback: cannot write the report to " << options.report_path << "\n";
      // A failed run keeps its own code; 2 replaces only a 0.
      return result ? result : 2;
    }
  }
  return result;
}

}  // namespace app
