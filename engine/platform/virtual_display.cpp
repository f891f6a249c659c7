/*
 * Runs an Xvfb child process and points DISPLAY at it for as long as the returned object lives.
 * start() checks PATH, spawns the server, reads its display number from a pipe and only then
 * changes the environment, so a failed start leaves DISPLAY as it was. The destructor stops the
 * server and puts the old value back. DISPLAY is shared by the whole process, so overlapping
 * objects must be destroyed in reverse order of creation for the first value to return.
 */
#include "engine/platform/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {
constexpr const char* kServer = "Xvfb";
constexpr int kStartTimeoutMs = 10000;

bool on_path(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty PATH entries, as in "/bin::/usr/bin", are skipped rather than taken as the current
    // directory.
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}
}  // namespace

bool VirtualDisplay::available() { return on_path(kServer); }

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(glm::ivec2 size) {
  if (!available()) {
    log::error("virtual display: ", kServer, " is not installed (scripts/deps installs xvfb)");
    return nullptr;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    log::error("virtual display: pipe failed");
    return nullptr;
  }
  // Only the read end closes on exec; the server must inherit the write end, whose number it gets
  // through -displayfd.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // The server picks a free display number and writes it to the pipe once it accepts clients.
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(size.x) + "x" + std::to_string(size.y) + "x24";
  std::vector<std::string> args{kServer, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must not change until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, kServer, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that exits early gives end of file below instead
  // of a wait for the timeout.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    log::error("virtual display: cannot start ", kServer);
    return nullptr;
  }

  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The timeout applies to each byte, not to the whole number. "99\n" leaves "99", which becomes
  // ":99".
  while (poll(&p, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    log::error("virtual display: ", kServer, " did not come up");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return nullptr;
  }
  const char* previous = std::getenv("DISPLAY");
  const std::string name = ":" + number;
  // The old value is copied into the object before setenv, which may invalidate the pointer from
  // getenv. The flag tells an unset DISPLAY from an empty one.
  std::unique_ptr<VirtualDisplay> display(new VirtualDisplay(pid, name, previous ? previous : "", previous != nullptr));
  setenv("DISPLAY", name.c_str(), 1);
  return display;
}

VirtualDisplay::VirtualDisplay(int pid, std::string name, std::string previous, bool had_previous)
    : pid_(pid), name_(std::move(name)), previous_display_(std::move(previous)), had_previous_(had_previous) {}

VirtualDisplay::~VirtualDisplay() {
  kill(pid_, SIGTERM);
  // Reaps the child so that no zombie stays behind; this blocks until the server has exited.
  waitpid(pid_, nullptr, 0);
  if (had_previous_) setenv("DISPLAY", previous_display_.c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace engine
