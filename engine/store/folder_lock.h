#pragma once
// One running game per data folder: two games on one folder would each write from their own copy
// of the progress and overwrite each other. The lock is an flock on `dir`/switchback.lock, so it
// goes away with the process however it ends; the store tool does not take it.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  /// Takes the folder's lock, or returns nothing with `error` saying who holds it or why the lock
  /// file cannot be made. A folder that cannot be written at all is not refused here: the store
  /// reports that itself.
  static std::unique_ptr<FolderLock> acquire(const std::filesystem::path& dir, std::string& error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
