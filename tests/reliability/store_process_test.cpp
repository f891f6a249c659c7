// Several processes on one data folder: store tools started together on a new folder, and a
// second game started while one is running.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/reliability/game_process.h"

namespace fs = std::filesystem;
using reliability::Launch;
using reliability::Outcome;

namespace {

TEST(SharedFolder, StoreToolsStartedTogetherOnANewFolderLoseNoWrite) {
  const fs::path work = reliability::make_work_dir("switchback-together");
  constexpr int kTrials = 12, kWriters = 3;
  int lost = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const fs::path data = work / ("data" + std::to_string(trial));
    std::vector<std::pair<fs::path, int>> writers;
    for (int w = 0; w < kWriters; ++w) {
      const fs::path out = work / ("w" + std::to_string(trial) + "-" + std::to_string(w));
      fs::create_directories(out);
      writers.emplace_back(
          out, reliability::start_game(out, reliability::command({"--data-dir", data.string(), "store", "set-int",
                                                                  "key" + std::to_string(w), std::to_string(w + 1)})));
    }
    for (const auto& [out, pid] : writers) {
      const Outcome o = reliability::wait_game(out, pid);
      EXPECT_TRUE(o.ok()) << o.err;
    }
    const Outcome dump =
        reliability::run_game(work, reliability::command({"--data-dir", data.string(), "store", "dump"}));
    const auto all = nlohmann::json::parse(dump.out, nullptr, false);
    for (int w = 0; w < kWriters; ++w)
      if (!all.is_object() || all.value("key" + std::to_string(w), 0) != w + 1) ++lost;
  }
  EXPECT_EQ(lost, 0) << "writes lost in " << kTrials << " trials of " << kWriters << " writers";
  fs::remove_all(work);
}

TEST(SharedFolder, ASecondGameOnTheSameFolderIsRefusedWhileTheStoreToolWorks) {
  const fs::path work = reliability::make_work_dir("switchback-second");
  const fs::path data = work / "data", first = work / "first", second = work / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  // Headless time runs far faster than real time, and an idle menu costs next to nothing a frame:
  // the longest wait a script may ask for keeps the first game up for the whole test, and it is
  // stopped by hand.
  std::ofstream(work / "long.json") << R"([{"wait": 1000000}])";
  std::ofstream(work / "short.json") << R"([{"frames": 1}])";
  const int running = reliability::start_game(first, reliability::command({"--headless", "--data-dir", data.string(),
                                                                           "--script", (work / "long.json").string()}));
  // The first game holds the folder once its lock file exists and names it.
  for (int i = 0; i < 200 && (!fs::exists(data / "switchback.lock") || fs::file_size(data / "switchback.lock") == 0);
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  ASSERT_EQ(kill(running, 0), 0) << "the first game is still running";
  const Outcome refused = reliability::run_game(
      second,
      reliability::command({"--headless", "--data-dir", data.string(), "--script", (work / "short.json").string()}));
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.err.find("already running"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("process " + std::to_string(running)), std::string::npos) << refused.err;

  const Outcome tool = reliability::run_game(
      second, reliability::command({"--data-dir", data.string(), "store", "set-int", "coins", "5"}));
  EXPECT_TRUE(tool.ok()) << tool.err;

  kill(running, SIGKILL);  // however the first game ends, its lock goes with it
  reliability::wait_game(first, running);
  const Outcome after = reliability::run_game(
      second,
      reliability::command({"--headless", "--data-dir", data.string(), "--script", (work / "short.json").string()}));
  EXPECT_TRUE(after.ok()) << "the folder is free once the first game has gone: " << after.err;
  fs::remove_all(work);
}

}  // namespace
