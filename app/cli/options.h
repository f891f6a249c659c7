#pragma once
// The command line of the one `switchback` executable: play in a window (default), run a script
// headless, or read and change the settings store.
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { play, headless, ride, store, help, version };

inline constexpr int kLevelCount = 25;  ///< levels 1..25
inline constexpr int kBikeCount = 5;    ///< bikes 0..4

struct Options {
  Mode mode = Mode::play;
  std::string data_dir;     ///< empty: the store's default folder
  int fps = 60;             ///< headless frame rate (fixed frame time 1/fps)
  std::string scene;        ///< scene to start in (name or index); empty: position 0
  int level = 0;            ///< start riding this level (1..25) instead of a scene; 0: not asked
  int bike = 0;             ///< the bike for --level
  std::string script_path;  ///< headless steps
  std::string report_path;  ///< also write the report here
  std::string screenshot_path;
  int frames = 0;  ///< with a window: stop after (or screenshot at) this frame
  bool fullscreen = false;
  bool bot = false;         ///< headless with --level: the course rider rides it
  std::string replay_path;  ///< headless with --level: play these recorded keys back
  std::string record_path;  ///< keep the keys of the ride as a replay here
  bool timedemo = false;    ///< with --level: ride it in a window as fast as it draws, print the figures
  bool overview = false;    ///< with --level in a window: the whole course from afar, no interface
  int width = 1280, height = 720;
  bool size_given = false;              ///< --size was on the command line (it wins over the remembered size)
  std::vector<std::string> store_args;  ///< after `store`
};

/// Parses argv; nullopt with `error` set when it makes no sense.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
/// The --help text: every option, tool and environment setting.
const char* usage();
/// The --version line: "switchback VERSION (COMMIT)".
std::string version_line();

}  // namespace app
