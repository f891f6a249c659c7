#pragma once
// Runs the executable's modes in-process, as a shell would run the binary: a fresh folder per
// test, the command line parsed as main() parses it, stdout and stderr captured, the JSON report
// read back from its file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/options.h"
#include "engine/core/log.h"

namespace app_test {

class AppRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/switchback-app-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::log::set_echo(false);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    engine::log::set_echo(true);
  }
  /// Parses `args` (argv without the program name) and hands the options to `mode`; -1 when they
  /// do not parse. `err` gets what it wrote to stderr, `report` the report file's JSON.
  int run_app(std::vector<std::string> args, const std::function<int(const app::Options&)>& mode,
              const std::function<void(const app::Options&)>& check = {}) {
    args.insert(args.begin(), "switchback");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    auto options = app::parse_options(int(argv.size()), argv.data(), error);
    EXPECT_TRUE(options) << error;
    if (!options) return -1;
    if (check) check(*options);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = mode(*options);
    testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    std::ifstream in(dir / "report.json");
    report = nlohmann::json::parse(in, nullptr, false);
    return rc;
  }

  std::filesystem::path dir;
  std::string err;
  nlohmann::json report;
};

}  // namespace app_test
