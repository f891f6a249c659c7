// Killing a session at any moment loses nothing and leaves no state that no complete action
// could make. Each script (purchases and rewards in the menu; a reward and a finished level) is
// run once whole with every commit traced, which gives every state the file may hold. Then:
//   - a kill right after the N-th commit, for every N: the file must hold exactly state N;
//   - kills at random moments: the file must hold the state of the last commit the run traced
//     (or the one after, when the kill fell between the commit and its trace line).
// Every traced step is checked to be a whole action: a bike is never owned without its price
// paid, a level never counted finished without its coins. After each kill the store tool and the
// game start on the folder as a player's next start would.
// SWITCHBACK_KILLS sets the number of random kills (default 60; scripts/kill-test runs 240).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "tests/reliability/game_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using reliability::Launch;
using reliability::Outcome;

namespace {

const char* kScripts[] = {SWITCHBACK_SOURCE_DIR "/tests/reliability/kill_purchases.json",
                          SWITCHBACK_SOURCE_DIR "/tests/reliability/kill_finish.json"};
const char* kScenes[] = {"MainMenu", ""};
constexpr int kSeedCoins = 20000;

std::vector<json> read_lines(const fs::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

int price_of(int bike) {
  return reliability::read_json(fs::path(SWITCHBACK_SOURCE_DIR "/assets/bikes") /
                                ("bike" + std::to_string(bike) + ".json"))
      .value("price", -1);
}

int num(const json& state, const std::string& key) { return state.value(key, 0); }

// What one commit changed must be one whole action of the game. Returns "" or the fault.
std::string judge(const json& before, const json& after) {
  const int coins = num(after, "coins") - num(before, "coins");
  int paid = 0, bought = 0;
  for (int bike = 2; bike < 5; ++bike) {
    const std::string key = "bike" + std::to_string(bike);
    if (num(after, key) == 1 && num(before, key) != 1) {
      paid += price_of(bike);
      ++bought;
    }
  }
  const bool finished = num(after, "levels") > num(before, "levels");
  if (bought && coins != -paid) return "a bike owned without its price paid (coins " + std::to_string(coins) + ")";
  if (!bought && coins < 0) return "coins spent with no bike bought";
  if (finished) {
    if (coins != num(after, "totalRewardInLevel") || coins <= 0) return "a level finished without its coins credited";
    if (!after.contains("star" + std::to_string(num(after, "levels") - 1))) return "a level finished without its stars";
  } else if (!bought && coins != 0 && coins != 100) {
    return "coins credited with no finish and no reward (" + std::to_string(coins) + ")";
  }
  return "";
}

struct Trial {
  fs::path work, data;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = reliability::make_work_dir("switchback-kill");
    seed = work / "seed";
    const Outcome o = reliability::run_game(work, reliability::command({"--data-dir", seed.string(), "store", "set-int",
                                                                        "coins", std::to_string(kSeedCoins)}));
    ASSERT_TRUE(o.ok()) << o.err;
  }
  void TearDown() override { fs::remove_all(work); }

  fs::path fresh(const std::string& name) {
    const fs::path data = work / name;
    fs::create_directories(data);
    fs::copy_file(seed / "settings.db", data / "settings.db");
    return data;
  }
  Launch session(int script, const fs::path& data, const fs::path& trace) {
    Launch l = reliability::command({"--headless", "--data-dir", data.string(), "--script", kScripts[script]});
    if (*kScenes[script]) l.args.insert(l.args.end(), {"--scene", kScenes[script]});
    l.env["SWITCHBACK_STORE_TRACE"] = trace.string();
    return l;
  }
  // The store as the next start finds it; also checks that the game itself starts on it.
  json reopen(const fs::path& data, std::string& problem, bool start_the_game = true) {
    const Outcome dump =
        reliability::run_game(work, reliability::command({"--data-dir", data.string(), "store", "dump"}));
    if (!dump.ok() || dump.err.find("settings store") != std::string::npos)
      problem = "the store did not open: " + dump.err;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().string().find(".damaged-") != std::string::npos) problem = "the store was damaged";
    const json state = json::parse(dump.out, nullptr, false);
    if (!start_the_game) return state;
    std::ofstream(work / "menu.json") << R"([{"frames": 3}])";
    const Outcome game = reliability::run_game(work, reliability::command({"--headless", "--data-dir", data.string(),
                                                                           "--script", (work / "menu.json").string()}));
    if (!game.ok()) problem = "the game did not start again: " + game.err;
    return state;
  }
  // The traced states of a whole run, the seed first.
  std::vector<json> reference(int script, double& seconds) {
    const fs::path data = fresh("reference" + std::to_string(script));
    const auto began = std::chrono::steady_clock::now();
    const Outcome o = reliability::run_game(work, session(script, data, work / "reference.jsonl"));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_TRUE(o.ok()) << o.err;
    std::string problem;
    std::vector<json> states = {reopen(seed, problem, /*start_the_game=*/false)};
    for (auto& line : read_lines(work / "reference.jsonl")) states.push_back(std::move(line));
    fs::remove(work / "reference.jsonl");
    return states;
  }

  fs::path work, seed;
};

TEST_F(KillTest, NothingIsLostAndNoHalfActionIsEverStored) {
  const char* env = std::getenv("SWITCHBACK_KILLS");
  const int random_kills = env && *env ? std::atoi(env) : 60;
  std::mt19937 rng(20261224);
  int kills = 0, lost = 0, impossible = 0, unopened = 0, exact = 0;

  for (int script = 0; script < 2; ++script) {
    SCOPED_TRACE(kScripts[script]);
    double seconds = 0;
    const std::vector<json> states = reference(script, seconds);
    ASSERT_GT(states.size(), 3u);
    for (std::size_t i = 1; i < states.size(); ++i)
      EXPECT_EQ(judge(states[i - 1], states[i]), "") << "commit " << i << ": " << states[i - 1] << " -> " << states[i];
    auto check = [&](const fs::path& data, std::size_t traced, const std::string& how) {
      ++kills;
      std::string problem;
      const json now = reopen(data, problem);
      if (!problem.empty()) {
        ++unopened;
        ADD_FAILURE() << how << ": " << problem;
      }
      int found = -1;
      for (std::size_t j = 0; j < states.size(); ++j)
        if (states[j] == now) found = static_cast<int>(j);
      if (found < 0) {
        ++impossible;
        ADD_FAILURE() << how << ": the file holds a state no commit made: " << now;
      } else if (static_cast<std::size_t>(found) < traced) {
        ++lost;
        ADD_FAILURE() << how << ": " << traced - found << " committed writes lost";
      }
      fs::remove_all(data);
    };

    // After every N-th commit.
    for (std::size_t n = 1; n < states.size(); ++n) {
      const fs::path data = fresh("exact");
      Launch l = session(script, data, work / "trace.jsonl");
      l.env["SWITCHBACK_STORE_KILL_AFTER"] = std::to_string(n);
      const Outcome o = reliability::run_game(work, l);
      EXPECT_EQ(o.signal, SIGKILL) << "commit " << n << ": " << o.err;
      const std::size_t traced = read_lines(work / "trace.jsonl").size();
      fs::remove(work / "trace.jsonl");
      EXPECT_EQ(traced, n);
      check(data, traced, "killed after commit " + std::to_string(n));
      ++exact;
    }

    // At random moments of the run, from the start of the process to its last commits.
    std::uniform_real_distribution<double> when(0.0, seconds * 1.1);
    for (int k = 0; k < random_kills / 2; ++k) {
      const fs::path data = fresh("random");
      const int pid = reliability::start_game(work, session(script, data, work / "trace.jsonl"));
      std::this_thread::sleep_for(std::chrono::duration<double>(when(rng)));
      kill(pid, SIGKILL);
      reliability::wait_game(work, pid);
      const std::size_t traced = read_lines(work / "trace.jsonl").size();
      fs::remove(work / "trace.jsonl");
      check(data, traced, "killed at random (trial " + std::to_string(k) + ")");
    }
  }
  std::cout << "kills: " << kills << " (" << exact << " after an exact commit), values lost: " << lost
            << ", impossible states: " << impossible << ", stores that did not open: " << unopened << "\n";
  RecordProperty("kills", kills);
  RecordProperty("values_lost", lost);
  EXPECT_EQ(lost + impossible + unopened, 0);
}

}  // namespace
