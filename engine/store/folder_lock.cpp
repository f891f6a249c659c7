/*
 * Holds the lock through an open descriptor. acquire() returns an object owning the lock, an
 * object with -1 that locks nothing, or null when another holder has it; only null is a refusal.
 */
#include "engine/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / "switchback.lock";
  // No O_TRUNC: it would erase the holder's pid before the lock is tested.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Read-only or missing folder: nothing can be overwritten there, and the store says so.
    return std::unique_ptr<FolderLock>(new FolderLock(-1));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because pread and close may overwrite errno.
    const int why = errno;
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    if (why != EWOULDBLOCK) return std::unique_ptr<FolderLock>(new FolderLock(-1));
    error = "the game is already running with the data folder " + dir.string();
    if (n > 0) error += " (process " + std::string(holder, std::size_t(n)) + ")";
    error += "; close it first";
    return nullptr;
  }
  const std::string pid = std::to_string(::getpid());
  // Emptied first, or pid 977 written over 12345 would read as 97745.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

}  // namespace engine
