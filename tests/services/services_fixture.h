#pragma once
// A live scene on a hand-driven clock with the settings store in memory, and a scratch folder.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "tests/core/core_fixture.h"

namespace services_test {

class ServicesFixture : public core_test::CoreFixture {
 public:
  ServicesFixture() {
    engine::log::set_echo(false);
    engine::log::clear_kept();
    store = &runtime.set_service(std::shared_ptr<engine::Store>(engine::Store::in_memory()));
    scene = &empty_scene();
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("switchback-services-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
  }
  ~ServicesFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::log::set_echo(true);
  }
  /// Warnings and errors logged since the fixture was made that contain `part`.
  int logged(const std::string& part) const {
    int n = 0;
    for (const auto& e : engine::log::kept())
      if (e.text.find(part) != std::string::npos) ++n;
    return n;
  }

  engine::Store* store;
  engine::Scene* scene;
  std::filesystem::path dir;
};

}  // namespace services_test
