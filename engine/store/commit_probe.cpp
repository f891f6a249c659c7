/*
 * Counts commits in one process-wide probe, then traces and kills as configured. The environment
 * is read once, at the first commit, so later changes have no effect. Tracing comes before the
 * kill, so the fatal commit is in the trace too.
 */
#include "engine/store/commit_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace engine::store_detail {
namespace {

struct Probe {
  const char* trace = std::getenv("SWITCHBACK_STORE_TRACE");
  long long kill_after = 0;
  long long commits = 0;

  Probe() {
    // Text that is not a number leaves 0, which means never kill.
    if (const char* n = std::getenv("SWITCHBACK_STORE_KILL_AFTER"); n && *n)
      std::from_chars(n, n + std::strlen(n), kill_after);
    if (trace && !*trace) trace = nullptr;
  }
};

Probe& probe() {
  static Probe p;
  return p;
}

}  // namespace

void after_commit(const std::map<std::string, Store::Value, std::less<>>& values) {
  Probe& p = probe();
  ++p.commits;
  if (p.trace) {
    nlohmann::json line = nlohmann::json::object();
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value)) line[key] = *i;
      else line[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 is replaced, since dump() would otherwise throw after the commit is already
    // done.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write(2) per line: what the kernel has survives the process being killed.
    const int fd = ::open(p.trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
      ::close(fd);
    }
  }
  // With N=3 the third call writes its line and dies here, with no destructors run.
  if (p.kill_after > 0 && p.commits == p.kill_after) ::kill(::getpid(), SIGKILL);
}

}  // namespace engine::store_detail
