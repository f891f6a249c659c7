#pragma once
// Runs the real `switchback` executable as a player's shell would, in a folder of its own, and
// reads back what it printed and reported.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace reliability {

struct Launch {
  std::vector<std::string> args;           ///< after the program name
  std::map<std::string, std::string> env;  ///< set for the child only
  bool as_player = false;                  ///< as root, drop to an ordinary user first
  long long file_size_limit = -1;          ///< bytes any file may grow to (a full disk), -1: none
  int timeout_seconds = 60;                ///< the child is killed (SIGALRM) after this
  std::vector<std::string> wrapper;        ///< a program to run the game under (xvfb-run -a)
};

struct Outcome {
  int exit_code = -1;  ///< -1 when killed by a signal
  int signal = 0;      ///< the signal that ended it, 0 when it exited
  std::string out, err;
  bool ok() const { return signal == 0 && exit_code == 0; }
};

/// A launch of `switchback` with these arguments and nothing else asked.
Launch command(std::vector<std::string> args);
/// Runs `switchback` with `launch`; its output goes through files in `work`.
Outcome run_game(const std::filesystem::path& work, const Launch& launch);
/// Starts `switchback` without waiting; returns its pid.
int start_game(const std::filesystem::path& work, const Launch& launch);
/// Waits for a started game.
Outcome wait_game(const std::filesystem::path& work, int pid);

/// A fresh folder under /tmp that any user may enter, removed by the caller.
std::filesystem::path make_work_dir(const char* prefix);
/// Gives `path` and everything below it to the ordinary user the tests drop to.
void give_to_player(const std::filesystem::path& path);
/// The headless report JSON written with --report, or null when unreadable.
nlohmann::json read_json(const std::filesystem::path& file);

}  // namespace reliability
