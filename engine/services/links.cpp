/*
 * Checks an outside address, records it as opened or refused, and hands an accepted one to a
 * separate opener program. open does not wait for that program: it keeps the process id in
 * children_, and reap collects the exit status later, on the next launch, in wait_all or in the
 * destructor.
 */
#include "engine/services/links.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/services/link_config.h"
#include "engine/services/service_access.h"
#include "engine/ui/notice.h"

extern char** environ;

namespace engine::services {
namespace {
// Only text is folded to lower case, so prefix must already be lower case. The folding is plain
// ASCII and doesn't depend on the locale.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
}  // namespace

const LinkSettings& link_settings() {
  static const LinkSettings settings{
      SWITCHBACK_STORE_URL,     SWITCHBACK_RATING_URL,  SWITCHBACK_MORE_GAMES_URL,
      SWITCHBACK_PROMO_URL,     SWITCHBACK_PRIVACY_URL, SWITCHBACK_TERMS_URL,
      SWITCHBACK_SUPPORT_EMAIL, "Switchback",           "Linux",
  };
  return settings;
}

bool is_openable_address(std::string_view address) {
  std::size_t scheme = 0;
  if (starts_with_nocase(address, "https://")) scheme = 8;
  else if (starts_with_nocase(address, "mailto:")) scheme = 7;
  if (scheme == 0 || address.size() <= scheme) return false;
  // Unsigned, because bytes of 0x80 and up would be negative in a signed char and count as control
  // characters.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

Links::Links() = default;

// Collects what has already exited without blocking, so a browser still running can't hold up
// shutdown.
Links::~Links() { reap(false); }

bool Links::open(std::string_view address) {
  if (!is_openable_address(address)) {
    refused_.emplace_back(address);
    log::warning("links: refused to open \"", address, "\": only https: and mailto: addresses are opened");
    return false;
  }
  opened_.emplace_back(address);
  log::info("links: opening ", address);
  // With launching off the address still counts as opened, so callers see the same result as in a
  // real run.
  if (!launch_) return true;
  // Collecting finished openers here keeps them from piling up as zombies over a long session.
  reap(false);

  // No shell: the program gets the address as its one argument, exactly as written.
  std::string program = opener_;
  // argv needs writable, null-terminated strings, which a string_view doesn't promise, hence the
  // copies.
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Keep the opener's chatter off stdout, which carries the headless report.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc is tested rather than errno. Zero means
  // the opener was started, not that it managed to open the address.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log::warning("links: cannot start ", program, " for ", address, ": ", std::strerror(rc));
    ui::notify({rc == ENOENT ? "Nothing on this computer opens links (" + program + " is not installed): " + argument
                             : "Could not open " + argument + ": " + std::strerror(rc)});
    return false;
  }
  children_.push_back(pid);
  return true;
}

// With block false, waitpid gives 0 for a child still running and its id stays in the list. Any
// other result removes the id, so no child is counted twice.
void Links::reap(bool block) {
  std::erase_if(children_, [&](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, block ? 0 : WNOHANG);
    if (done == 0) return false;  // still running
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded_;
    return true;
  });
}

int Links::wait_all() {
  reap(true);
  // The total covers the whole life of this object, including openers collected by earlier calls
  // to open.
  return succeeded_;
}

Links& links() {
  return service_or_default<Links>("link opener", [] { return new Links(); });
}

}  // namespace engine::services
