// The settings store against real files: defaults, persistence, a killed writer, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;
using engine::Store;

namespace {

// Runs the settings store against SQLite files in a temporary folder that is made for each test
// and removed after it. The tests write through one store and then open another on the same
// folder, so what they read has come from the file and not from the writer's memory. Crashes are
// played out in forked children that kill themselves, and damage is done to the file between two
// opens. The log is kept quiet but recorded, which lets tests search it for reports. The location
// test at the end needs no folder and works on environment variables alone.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/switchback-store-XXXXXX";
    dir = mkdtemp(tmpl);
    engine::log::set_echo(false);
    engine::log::clear_kept();
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw when something cannot be removed.
    fs::remove_all(dir, ec);
    engine::log::set_echo(true);
  }
  fs::path db() const { return dir / "settings.db"; }
  // Finds `needle` anywhere in an entry's text, among the entries kept since the log was last
  // cleared.
  bool logged(const std::string& needle) const {
    for (const auto& e : engine::log::kept())
      if (e.text.find(needle) != std::string::npos) return true;
    return false;
  }
  // Looks at the folder's direct entries only, in no particular order.
  static std::vector<fs::path> set_aside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(entry.path());
    return out;
  }

  fs::path dir;
};

TEST_F(StoreTest, AbsentKeysReadAsDefaultsAndKeysAreCaseSensitive) {
  auto store = Store::open(dir);
  EXPECT_EQ(store->get_int("TotalCoins"), 0);
  EXPECT_EQ(store->get_int("TotalCoins", 7), 7);
  EXPECT_EQ(store->get_string("Languange"), "");
  EXPECT_FALSE(store->has_key("TotalCoins"));

  store->set_int("TotalCoins", 250);
  store->set_string("name", "rider");
  EXPECT_TRUE(store->has_key("TotalCoins"));
  EXPECT_EQ(store->get_int("TotalCoins", 7), 250);
  // Same letters, other case: a different key, which is still absent.
  EXPECT_FALSE(store->has_key("totalcoins"));
  EXPECT_EQ(store->get_int("totalcoins", -1), -1);
  // A key holding the other type reads as that type's default.
  EXPECT_EQ(store->get_int("name", 3), 3);
  EXPECT_EQ(store->get_string("TotalCoins"), "");
  // A string that looks like a number stays a string.
  store->set_string("digits", "12");
  EXPECT_EQ(store->get_string("digits"), "12");
  EXPECT_EQ(store->get_int("digits", -5), -5);
}

TEST_F(StoreTest, ValuesSurviveReopenAndOverwrites) {
  {
    auto store = Store::open(dir);
    EXPECT_EQ(store->path(), db());
    store->set_int("levels0", 3);
    store->set_int("levels0", 4);
    // Spelled as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be written as one literal.
    store->set_int("neg", -2147483647 - 1);
    store->set_string("Languange", "Arabic");
    // An empty string is a stored value; after the reopen the key must still be present.
    store->set_string("empty", "");
  }
  auto store = Store::open(dir);
  EXPECT_FALSE(store->degraded());
  EXPECT_EQ(store->get_int("levels0"), 4);
  EXPECT_EQ(store->get_int("neg"), -2147483647 - 1);
  EXPECT_EQ(store->get_string("Languange"), "Arabic");
  EXPECT_TRUE(store->has_key("empty"));
  // Five sets but four keys, as the second "levels0" replaced the first.
  ASSERT_EQ(store->dump().size(), 4u);
  // The capital L comes before the lowercase e, l and n of the other keys.
  EXPECT_EQ(store->dump().front().key, "Languange");  // sorted
}

TEST_F(StoreTest, AWriteSurvivesTheWriterBeingKilled) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Opened after the fork, since an SQLite connection must not be carried over into a child
    // process.
    auto store = Store::open(dir);
    store->set_int("TotalCoins", 1234);
    store->set_string("bike3", "owned");
    kill(getpid(), SIGKILL);  // no destructor, no checkpoint, no close
    // Reached only if the kill did not work. It ends the child without running the remaining tests
    // in it, and the parent then fails on the missing signal.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = Store::open(dir);
  EXPECT_EQ(store->get_int("TotalCoins"), 1234);
  EXPECT_EQ(store->get_string("bike3"), "owned");
}

// Killed inside a transaction: none of its writes; killed after it: all of them. Outside a
// transaction every set is its own commit, as before.
TEST_F(StoreTest, ATransactionReachesTheFileWholeOrNotAtAll) {
  struct Case {
    const char* name;
    bool commit;
    int coins, bike;  // what the file holds afterwards
  };
  const Case cases[] = {{"killed inside", false, 500, 0}, {"killed after the commit", true, 200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / (c.commit ? "after" : "inside");
    // The temporary store closes at the end of this statement, so the child inherits no open
    // connection.
    Store::open(folder)->set_int("coins", 500);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = Store::open(folder);
      store->begin();
      store->set_int("bike2", 1);
      store->set_int("coins", 200);
      // Assertions in the child would not reach the parent's results, so a wrong read is reported
      // as exit code 3, which the parent prints.
      if (store->get_int("coins") != 200) _exit(3);  // reads see the writes at once
      if (c.commit) store->commit();
      kill(getpid(), SIGKILL);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    auto store = Store::open(folder);
    // Killed inside, the file keeps the seeded 500 and "bike2" is absent, reading as 0; killed
    // after the commit, it holds 200 and 1.
    EXPECT_EQ(store->get_int("coins"), c.coins);
    EXPECT_EQ(store->get_int("bike2"), c.bike);
  }
}

TEST_F(StoreTest, NestedScopesCommitOnceAtTheOutermost) {
  auto store = Store::open(dir);
  {
    Store::Transaction outer(*store);
    store->set_int("a", 1);
    {
      Store::Transaction inner(*store);
      store->set_int("b", 2);
    }
    // A second connection sees committed data only, so it shows what the file holds while the
    // outer scope is still open.
    auto peek = Store::open(dir);
    EXPECT_FALSE(peek->has_key("b")) << "the inner scope's end is not a commit";
  }
  auto after = Store::open(dir);
  EXPECT_EQ(after->get_int("a"), 1);
  EXPECT_EQ(after->get_int("b"), 2);
}

TEST_F(StoreTest, SaveLeavesEverythingInTheFileItself) {
  auto store = Store::open(dir);
  store->set_int("a", 1);
  store->save();
  std::error_code ec;
  // The store must still be open here: SQLite deletes the log when the last connection closes, and
  // `file_size` would then return its error value instead of 0.
  EXPECT_EQ(fs::file_size(fs::path(db().string() + "-wal"), ec), 0u);
  // Copy the main file alone: it must hold the write.
  fs::create_directory(dir / "copy");
  fs::copy_file(db(), dir / "copy" / "settings.db");
  EXPECT_EQ(Store::open(dir / "copy")->get_int("a"), 1);
}

TEST_F(StoreTest, DamagedFilesAreMovedAsideAndPlayStartsFromDefaults) {
  struct Case {
    const char* name;
    // Called once the store is closed, with the path of its database file.
    void (*damage)(const fs::path& db);
  };
  const Case cases[] = {
      {"garbage",
       [](const fs::path& db) { std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'x'); }},
      {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 + 100); }},
      {"someone else's database",
       [](const fs::path& db) {
         // Without the removal the new table would be added to the store's own database instead of
         // forming a foreign one.
         fs::remove(db);
         sqlite3* other = nullptr;
         sqlite3_open(db.c_str(), &other);
         sqlite3_exec(other, "CREATE TABLE scores (who TEXT, points INT)", nullptr, nullptr, nullptr);
         sqlite3_close(other);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name;
    const fs::path file = folder / "settings.db";
    {
      auto store = Store::open(folder);
      // At least 200 × 100 = 20,000 bytes of values, so the database spans many pages and cutting
      // it in half loses real content.
      for (int i = 0; i < 200; ++i) store->set_string("key" + std::to_string(i), std::string(100, 'v'));
      store->save();
    }
    c.damage(file);
    // Drops earlier messages, so the ones searched below come from the reopen.
    engine::log::clear_kept();

    auto store = Store::open(folder);
    // A damaged file is replaced by a new one on disk; the store does not fall back to memory.
    EXPECT_FALSE(store->degraded());
    EXPECT_FALSE(store->has_key("key1"));
    const auto aside = set_aside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(logged(file.string())) << "the log names the file";
    EXPECT_TRUE(logged(aside.front().string())) << "and where it went";
    store->set_int("TotalCoins", 9);  // play goes on, and is kept
    // Closes the file before it is opened again, so the 9 is read from disk.
    store.reset();
    EXPECT_EQ(Store::open(folder)->get_int("TotalCoins"), 9);
  }
}

TEST_F(StoreTest, AnUnusableFolderFallsBackToMemory) {
  // A plain file stands where a parent folder is needed, so the folder cannot be created whatever
  // permissions the test runs with.
  std::ofstream(dir / "not-a-folder") << "x";
  auto store = Store::open(dir / "not-a-folder" / "switchback");
  EXPECT_TRUE(store->degraded());
  EXPECT_TRUE(store->path().empty());
  store->set_int("TotalCoins", 5);
  EXPECT_EQ(store->get_int("TotalCoins"), 5);
  EXPECT_TRUE(logged("not-a-folder"));
}

TEST(StoreLocation, FollowsTheEnvironment) {
  struct Case {
    // In these fields nullptr means the variable is unset, while "" means set but empty; both must
    // lead to the next choice.
    const char* data_dir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The data folder setting wins and is used as it is; the other two get a subfolder added. A
  // relative XDG path is passed over in favour of the home folder.
  const Case cases[] = {
      {"/d/x", "/xdg", "/home/p", "/d/x"},
      {nullptr, "/xdg", "/home/p", "/xdg/switchback"},
      {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/switchback"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/switchback"},
      {"", "", "/home/p", "/home/p/.local/share/switchback"},
  };
  auto put = [](const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  };
  for (const auto& c : cases) {
    // All three are set or cleared for every row, so nothing carries over from the row before.
    put("SWITCHBACK_DATA_DIR", c.data_dir);
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(Store::default_dir(), fs::path(c.expected))
        << (c.data_dir ? c.data_dir : "-") << " " << (c.xdg ? c.xdg : "-");
  }
}

}  // namespace
