/*
 * Turns the command line into one Options value or an error message, and holds the help and
 * version texts. parse_options walks the arguments once, storing each as it goes, and only then
 * checks the combinations, since flags may come in any order. The run mode is settled last, except
 * for `store`, `--help` and `--version`, which set it on the spot. On a refusal the caller gets
 * nullopt and can show the message together with usage().
 */
#include "app/cli/options.h"

#include "app/cli/version.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// Accepts text only when the number fills it: from_chars stops at the first character it can't
// use, so "60x" yields 60 but leaves ptr before the end and is refused. Empty text, a leading
// space or a leading plus also fail, as does a number too large for int. `out` may have been
// written even when the result is false.
bool parse_int(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The limits and defaults in this text (1-25, 0-4, 1280x720, 60) are typed in, not built from
// kLevelCount, kBikeCount or Options, so a change there needs one here as well. The pointer is to
// a string literal: it stays valid for the whole run and the caller frees nothing.
const char* usage() {
  return "usage:\n"
         "  switchback [--data-dir DIR] [--scene NAME | --level N [--bike B]] [--fullscreen] [--size WxH]\n"
         "             [--screenshot FILE] [--frames N] [--script FILE]\n"
         "                                                         play in a window (a script plays its steps\n"
         "                                                         there at the real frame time, then closes it)\n"
         "  switchback --level N --overview [--size WxH] [--screenshot FILE --frames N]\n"
         "                                                         the whole course from afar (no interface)\n"
         "  switchback --level N [--bike B] --timedemo [--frames N] ride at full throttle as fast as it\n"
         "                                                         draws; print frames, fps, CPU per frame\n"
         "  switchback --headless [--data-dir DIR] [--fps N] [--scene NAME | --level N [--bike B]]\n"
         "             --script FILE [--report FILE]              run a script, print a JSON report\n"
         "  switchback --headless [--data-dir DIR] [--fps N] (--level N | --scene gallery) [--bike B]\n"
         "             (--bot | --replay FILE) [--record FILE] [--report FILE]\n"
         "                                                         ride a level (or the gallery) with the player's\n"
         "                                                         keys only, print finish, time, flips and stars\n"
         "                                                         as JSON\n"
         "  switchback [--data-dir DIR] store dump | get KEY | set KEY VALUE |\n"
         "             set-int KEY N | set-string KEY TEXT | reset  read or change saved progress\n"
         "  switchback --version | --help\n"
         "\n"
         "options:\n"
         "  --data-dir DIR     where progress (settings.db) and analytics are kept\n"
         "  --scene NAME       start in a scene: MainMenu, testtrack, splashloader (9 s splash into a\n"
         "                     level), splashvideo, splashtest, gallery (every track piece; also\n"
         "                     gallery-miami, gallery-megacity, gallery-rocky), or a position of the list\n"
         "  --level N          ride level N (1-25) straight away\n"
         "  --bike B           on bike B (0-4), with --level\n"
         "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --size WxH         window size, at least 320x180 (default 1280x720)\n"
         "  --screenshot FILE  save the frame given by --frames (default the first) as PNG and quit\n"
         "  --frames N         quit after N frames, or the frame to save with --screenshot\n"
         "  --overview         with --level in a window: far side cameras frame the whole course in strips\n"
         "  --headless         no window, no sound; needs --script, --bot or --replay\n"
         "  --fps N            headless frame rate (fixed frame time 1/N, default 60)\n"
         "  --script FILE      steps, a JSON list (see the README): headless, or played in the window\n"
         "  --report FILE      also write the headless JSON report to FILE\n"
         "  --bot              headless with --level or a course --scene: the course rider rides it,\n"
         "                     choosing only keys\n"
         "  --replay FILE      headless with --level or a course --scene: play back a recorded run's keys\n"
         "  --record FILE      with --bot or --replay: keep the ride's keys as a replay in FILE\n"
         "  --version          print the version and the commit it was built from\n"
         "  --help, -h         this text\n"
         "\n"
         "environment:\n"
         "  SWITCHBACK_DATA_DIR  the data folder, when --data-dir is not given\n"
         "  SWITCHBACK_ASSETS    the game's data files, when not installed beside the binary\n"
         "  SWITCHBACK_ADS       simulate: the full stand-in ads (for tests)\n"
         "  SWITCHBACK_LOG       debug: print debug lines too\n";
}

// Starting from a std::string makes each + a concatenation; version "0.1" with commit "unknown"
// gives "switchback 0.1 (unknown)".
std::string version_line() { return std::string("switchback ") + version() + " (" + commit() + ")"; }

// The caller must pass `error` empty: the ride checks near the end read a non-empty string as a
// refusal.
std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
  Options o;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as this option's value and moves i past it, so the loop doesn't read
    // it as an option. The word is taken whatever it looks like: `--scene --bot` asks for a scene
    // called "--bot".
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    // Both bounds are inclusive. With kBikeCount 5, `--bike 5` parses but exceeds the maximum of
    // 4, and the message reads "from 0 to 4"; with no max given it says "up" instead.
    auto number = [&](int& into, int min, int max = 1 << 30) {
      std::string text;
      if (!value(text)) return false;
      if (!parse_int(text, into) || into < min || into > max) {
        error = std::string(arg) + " needs a whole number from " + std::to_string(min) +
                (max < (1 << 30) ? " to " + std::to_string(max) : std::string(" up")) + ", not \"" + text + "\"";
        return false;
      }
      return true;
    };
    // Everything after the word belongs to the store tool, even words that look like options, so
    // `--data-dir` has to come before it. As the last argument it leaves store_args empty.
    if (arg == "store") {
      o.mode = Mode::store;
      o.store_args.assign(argv + i + 1, argv + argc);
      break;
    }
    // Returns at once: later arguments aren't read and the combination checks don't run, but a bad
    // argument before this one has already ended the parse.
    if (arg == "--help" || arg == "-h") {
      o.mode = Mode::help;
      return o;
    }
    if (arg == "--version") {
      o.mode = Mode::version;
      return o;
    }
    bool ok = true;
    if (arg == "--headless") headless = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--timedemo") o.timedemo = true;
    else if (arg == "--overview") o.overview = true;
    else if (arg == "--data-dir") {
      ok = value(o.data_dir);
      // An empty folder name is a slip (an unset shell variable), not a wish for the default.
      if (ok && o.data_dir.empty()) {
        error = "--data-dir needs a folder, not an empty name";
        ok = false;
      }
    } else if (arg == "--scene") ok = value(o.scene);
    else if (arg == "--script") ok = value(o.script_path);
    else if (arg == "--report") ok = value(o.report_path);
    else if (arg == "--bot") o.bot = true;
    else if (arg == "--replay") ok = value(o.replay_path);
    else if (arg == "--record") ok = value(o.record_path);
    else if (arg == "--screenshot") ok = value(o.screenshot_path);
    else if (arg == "--fps") ok = number(o.fps, 1);
    else if (arg == "--frames") ok = number(o.frames, 1);
    else if (arg == "--level") ok = number(o.level, 1, kLevelCount);
    else if (arg == "--bike") ok = number(o.bike, 0, kBikeCount - 1);
    else if (arg == "--size") {
      std::string text;
      ok = value(text);
      o.size_given = true;
      const auto x = text.find('x');
      // For "1280x720" the x is at index 4, giving 1280 and 720; "1280x720x2" fails because
      // "720x2" isn't a whole number. Testing ok first keeps the "needs a value" message when the
      // size is absent.
      if (ok && (x == std::string::npos || !parse_int(std::string_view(text).substr(0, x), o.width) ||
                 !parse_int(std::string_view(text).substr(x + 1), o.height) || o.width < 320 || o.height < 180)) {
        error = "--size needs WIDTHxHEIGHT of at least 320x180, not \"" + text + "\"";
        ok = false;
      }
    } else {
      error = "unknown argument \"" + std::string(arg) + "\"";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  // Level 0 can stand for "not given" because --level accepts nothing below 1.
  if (o.level > 0 && !o.scene.empty()) {
    error = "--level and --scene both choose where to start: give one";
    return std::nullopt;
  }
  if (o.timedemo && (headless || o.level == 0 || !o.screenshot_path.empty())) {
    error = "--timedemo rides a level in a window: give --level N, and neither --headless nor --screenshot";
    return std::nullopt;
  }
  if (o.overview && (headless || o.level == 0 || o.timedemo)) {
    error = "--overview shows a level's course in a window: give --level N, and neither --headless nor --timedemo";
    return std::nullopt;
  }
  const bool riding = o.bot || !o.replay_path.empty();
  if (riding || !o.record_path.empty()) {
    if (o.bot && !o.replay_path.empty()) error = "--bot and --replay both choose the rider: give one";
    else if (!riding) error = "--record keeps a ride: give --bot or --replay";
    else if (!headless || (o.level == 0 && o.scene.empty()) || !o.script_path.empty())
      error =
          "--bot and --replay ride a level headless: give --headless --level N (or --scene NAME of a course "
          "such as gallery) and no --script";
    if (!error.empty()) return std::nullopt;
    // Has to come before the headless check below: once the mode is no longer play, `--headless
    // --level 3 --bot` isn't asked for a script.
    if (o.mode == Mode::play) o.mode = Mode::ride;
  }
  // Only a run still in Mode::play turns headless here, so `--headless store dump` stays a store
  // command.
  if (o.mode == Mode::play && headless) {
    o.mode = Mode::headless;
    if (o.script_path.empty()) {
      error = "--headless needs --script FILE";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
