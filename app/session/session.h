#pragma once
// One run of the game: the runtime, the settings store and every service, the scene list, the
// report sections and the runner's drivers. Shared by the window and the headless runner.
#include <filesystem>
#include <memory>
#include <string>

#include "app/runner/drivers.h"
#include "app/runner/sections.h"

namespace engine {
class Clock;
class FolderLock;
class Input;
class Runtime;
class Store;
}  // namespace engine

namespace app {

struct Options;

class Session {
 public:
  /// Takes the data folder's lock, opens the store in it and installs the services. `clock` may
  /// be null (real time). When another game holds the folder, error() says so and the session
  /// must not be started.
  Session(const Options& options, engine::Clock* clock, bool headless);
  ~Session();

  /// Why the session cannot run ("" when it can): another game uses the same data folder.
  const std::string& error() const { return error_; }

  /// Loads the first scene: `scene` by name or list position, or position 0 when empty.
  bool start(const std::string& scene, std::string& error);

  engine::Runtime& runtime() { return *runtime_; }
  engine::Store& store() { return *store_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  const ReportSections& report_sections() const { return sections_; }
  const Drivers& drivers() const { return drivers_; }

 private:
  void wire_drivers(engine::Input& input);

  int level_ = 0;  // --level, 0 when not asked
  int bike_ = 0;
  std::filesystem::path data_dir_;
  std::string error_;
  std::unique_ptr<engine::FolderLock> lock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::shared_ptr<engine::Store> store_;
  ReportSections sections_;
  Drivers drivers_;
};

}  // namespace app
