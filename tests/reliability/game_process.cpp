/*
 * Runs the game in a child process that writes to stdout.txt and stderr.txt in a work folder, then
 * builds an Outcome from its wait status and those files. start_game and wait_game must get the
 * same folder. Runs that overlap need separate ones, because the file names are fixed and each
 * start truncates them.
 */
#include "tests/reliability/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace reliability {
namespace {

constexpr uid_t kPlayerId = 65534;  // "nobody": root reads and writes whatever it likes

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

fs::path make_work_dir(const char* prefix) {
  std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
  const fs::path dir = mkdtemp(tmpl.data());
  // mkdtemp creates the folder with mode 0700, so without this the unprivileged user could not
  // enter it.
  chmod(dir.c_str(), 0755);
  return dir;
}

void give_to_player(const fs::path& path) {
  if (geteuid() != 0) return;
  [[maybe_unused]] int rc = chown(path.c_str(), kPlayerId, kPlayerId);
  std::error_code ec;
  if (fs::is_directory(path, ec))
    for (const auto& e : fs::recursive_directory_iterator(path, ec))
      rc = lchown(e.path().c_str(), kPlayerId, kPlayerId);
}

int start_game(const fs::path& work, const Launch& launch) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: its own output files, limits and user, then the game.
  const int out = open((work / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open((work / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, 1);
  dup2(err, 2);
  for (const auto& [k, v] : launch.env) setenv(k.c_str(), v.c_str(), 1);
  if (launch.file_size_limit >= 0) {
    signal(SIGXFSZ, SIG_IGN);  // kept across exec: a write past the limit fails with EFBIG instead
    rlimit limit{static_cast<rlim_t>(launch.file_size_limit), static_cast<rlim_t>(launch.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Group first: once setuid has given up root, setgid would be refused. The output files are
  // already open, so this user needs no write access to them.
  if (launch.as_player && geteuid() == 0) {
    if (setgid(kPlayerId) != 0 || setuid(kPlayerId) != 0) _exit(120);
  }
  // The pending alarm survives exec; with a wrapper it goes to the wrapper's process.
  alarm(static_cast<unsigned>(launch.timeout_seconds));  // a hang ends as SIGALRM
  std::vector<std::string> args = launch.wrapper;
  args.push_back(SWITCHBACK_EXE);
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete by now.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  // Reached only when exec fails, and seen by wait_game as exit code 127. _exit leaves stdio
  // buffers copied from the parent unflushed.
  _exit(127);
}

Outcome wait_game(const fs::path& work, int pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome o;
  if (WIFEXITED(status)) o.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  o.out = slurp(work / "stdout.txt");
  o.err = slurp(work / "stderr.txt");
  return o;
}

Launch command(std::vector<std::string> args) {
  Launch launch;
  launch.args = std::move(args);
  return launch;
}

Outcome run_game(const fs::path& work, const Launch& launch) { return wait_game(work, start_game(work, launch)); }

nlohmann::json read_json(const fs::path& file) {
  std::ifstream in(file);
  // With exceptions off, a missing file and malformed text both come back discarded, which becomes
  // null.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json() : j;
}

}  // namespace reliability
