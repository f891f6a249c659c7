#pragma once
// Outside addresses: the store page, the rating page, the privacy policy ... are build settings
// (CMake cache variables). Only https: and mailto: addresses are opened, by running xdg-open
// directly (posix_spawnp, an argument vector, never a shell); anything else is refused with a
// log line.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine::services {

/// The addresses the game opens, as configured in the build.
struct LinkSettings {
  std::string store_page;   ///< the game's own store page (rate buttons, high ratings)
  std::string rating_page;  ///< the rating page (the menu's and the level's rate controls)
  std::string more_games;   ///< the maker's page of games
  std::string cross_promo;  ///< another game's store page
  std::string privacy_policy;
  std::string terms;
  std::string support_email;  ///< plain address, no "mailto:"
  std::string product_name;
  std::string platform_name;
};

/// The build's link settings.
const LinkSettings& link_settings();

/// True when `address` may be opened: "https://" or "mailto:" (scheme in any case) followed by at
/// least one character, and no spaces or control characters anywhere.
bool is_openable_address(std::string_view address);

class Links {
 public:
  Links();
  ~Links();
  Links(const Links&) = delete;
  Links& operator=(const Links&) = delete;

  /// Opens `address` in the system browser or mail application. False (logged) when refused or
  /// when the opener could not be started.
  bool open(std::string_view address);
  /// Program to run: a name looked up in PATH ("xdg-open") or a path.
  void set_opener(std::string program) { opener_ = std::move(program); }
  const std::string& opener() const { return opener_; }
  /// When false, addresses are checked and recorded but nothing is started (headless runs).
  void set_launch(bool launch) { launch_ = launch; }
  bool launch() const { return launch_; }
  /// Addresses accepted so far, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  /// Addresses refused so far.
  const std::vector<std::string>& refused() const { return refused_; }
  /// Waits for every started opener to exit (tests); returns how many exited with status 0.
  int wait_all();

  // Script-facing name.
  void OpenURL(std::string_view address) { open(address); }

 private:
  void reap(bool block);
  std::string opener_ = "xdg-open";
  bool launch_ = true;
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
  std::vector<pid_t> children_;
  int succeeded_ = 0;
};

/// The current runtime's link opener; one with default settings is registered (and logged) when
/// the app registered none.
Links& links();

}  // namespace engine::services
