// Damaged assets and unusable stores through the real executable: each case breaks one thing the
// game reads or writes, runs the game (headless or the store tool), and checks that it did not
// crash or hang, that the message names the file and the place, that it fell back safely, and
// that no progress was silently lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>

#include "tests/reliability/game_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using reliability::Launch;
using reliability::Outcome;

namespace {

// One table of cases drives one parameterised test. Each case damages a fresh work folder through
// this struct, and the test then turns the case's command into real paths and runs the game as a
// separate process. The exit code, the text on stderr and the JSON report are compared with what
// the case expects, and an optional check looks further or runs the game again. Damage has to be
// done before the launch is built, since it also sets the environment, user, size limit and
// wrapper that the launch copies.
struct Folder {
  fs::path work, data, assets, fonts;
  std::map<std::string, std::string> env;
  bool as_player = false;
  // Handed to the launch as it is. It stays at -1 unless a case sets a size in bytes.
  long long file_size_limit = -1;
  std::vector<std::string> wrapper;

  // A private copy of the assets to damage; the game reads it through SWITCHBACK_ASSETS.
  fs::path asset(const std::string& relative) {
    // The copy is made on first use, so a case that needs no damaged asset skips it. Later calls
    // find `assets` set and return paths in the same copy, so several files can be damaged in one
    // case.
    if (assets.empty()) {
      assets = work / "assets";
      fs::copy(SWITCHBACK_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
      env["SWITCHBACK_ASSETS"] = assets.string();
    }
    return assets / relative;
  }
  void edit_json(const std::string& relative, const std::function<void(json&)>& change) {
    const fs::path file = asset(relative);
    json doc = reliability::read_json(file);
    change(doc);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the game can read it.
    std::ofstream(file, std::ios::trunc) << doc.dump(1);
  }
  void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Runs the game's own store tool at once to prepare saved values. It passes none of the folder's
  // environment, user or limits, so the values are written under normal conditions even when the
  // case goes on to restrict the real run.
  void store(std::vector<std::string> args) {
    std::vector<std::string> full = {"--data-dir", data.string(), "store"};
    full.insert(full.end(), args.begin(), args.end());
    const Outcome o = reliability::run_game(work, reliability::command(full));
    // A failed ASSERT leaves only this helper; the damage function that called it carries on.
    ASSERT_TRUE(o.ok()) << o.err;
  }
};

struct Case {
  const char* name;
  std::function<void(Folder&)> damage;
  // "{work}" is filled in too. A placeholder counts only at the start of an argument, and what
  // follows it is kept.
  std::vector<std::string> command;  ///< "{data}", "{script}", "{report}" are filled in
  // In this table 0 means that the game coped, by falling back or by refusing the level, 1 that a
  // store write failed or there were no assets, and 2 that the command line was rejected.
  int exit_code;
  std::vector<std::string> messages;  ///< each must appear on stderr
  // Runs after the common checks. The report may hold nothing useful if the command did not ask
  // for one, as with the store commands.
  std::function<void(Folder&, const Outcome&, const json& report)> check = nullptr;
};

const std::vector<std::string> kRideLevel3 = {"--headless", "--data-dir", "{data}",  "--script", "{script}",
                                              "--report",   "{report}",   "--level", "3"};
const std::vector<std::string> kMenu = {"--headless", "--data-dir", "{data}",  "--script", "{script}",
                                        "--report",   "{report}",   "--scene", "MainMenu"};
// Names bike 0 so that the run loads bikes/bike0.json, the file that the bike cases damage.
const std::vector<std::string> kRideLevel1 = {"--headless", "--data-dir", "{data}", "--script", "{script}", "--report",
                                              "{report}",   "--level",    "1",      "--bike",   "0"};

// Leaves "{data}" in place for the test to fill in later, because the table is built before any
// work folder exists.
std::vector<std::string> store_cmd(std::vector<std::string> args) {
  std::vector<std::string> full = {"--data-dir", "{data}", "store"};
  full.insert(full.end(), args.begin(), args.end());
  return full;
}

// True if any string in the list contains the text. Anything other than an array gives false, so a
// report with null notices fails the expectation and does not throw.
bool has(const json& list, const std::string& needle) {
  if (!list.is_array()) return false;
  for (const auto& line : list)
    if (line.is_string() && line.get<std::string>().find(needle) != std::string::npos) return true;
  return false;
}

// A rejected level never runs: the player is back in the menu with the reason on screen.
void back_in_menu_with_notice(Folder&, const Outcome&, const json& report) {
  EXPECT_EQ(report["scene"]["name"], "MainMenu");
  EXPECT_TRUE(has(report["notices"], "Level 3 cannot be played")) << report["notices"];
  // Passes when the report has no level, when the level is not an object, or when it has no state;
  // a level that had started would have one.
  EXPECT_FALSE(report.contains("level") && report["level"].is_object() && report["level"].contains("state"));
}

void progress_visible_and_told(Folder&, const Outcome&, const json& report) {
  // The value that seed_coins stored before the damage was done.
  EXPECT_EQ(report["store"]["coins"], 1234) << "the saved progress stays on show";
  EXPECT_TRUE(has(report["notices"], "Progress cannot be saved")) << report["notices"];
}

// A second launch against the same store, this time to write. It takes over the user and
// environment of the case, so that it meets the same file permissions as the first run.
void store_exits_non_zero_on_write(Folder& s, const Outcome&, const json&) {
  Launch set = reliability::command({"--data-dir", s.data.string(), "store", "set-int", "coins", "99"});
  set.as_player = s.as_player;
  set.env = s.env;
  const Outcome o = reliability::run_game(s.work, set);
  EXPECT_EQ(o.exit_code, 1) << "a write that did not reach the disk is a failure: " << o.err;
  EXPECT_NE(o.err.find("not saved"), std::string::npos) << o.err;
}

// Must be called before a case damages or locks the store, since it writes through the real tool.
// Later checks look for this same 1234.
void seed_coins(Folder& s) { s.store({"set-int", "coins", "1234"}); }

// The table is built on the first call and then kept, so references to its cases stay valid. The
// test instantiation uses its size and the names in it, and each test picks its case by index.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // ---- levels ----
      {"a level coordinate far out (1e9) is refused by name",
       [](Folder& s) { s.edit_json("levels/03.json", [](json& d) { d["ground"].back()[0] = 1e9; }); },
       kRideLevel3,
       0,
       {"03.json: ground[", "][0]: must lie within"},
       back_in_menu_with_notice},
      {"a huge number inside a piece is refused",
       [](Folder& s) {
         // Replaces the whole list with a single ramp, so the message can be expected to name
         // pieces[0] exactly.
         s.edit_json("levels/03.json", [](json& d) {
           d["pieces"] = json::array({{{"type", "ramp"}, {"position", {10, 0}}, {"length", 1e30}}});
         });
       },
       kRideLevel3,
       0,
       {"03.json: pieces[0].length: must lie within"},
       back_in_menu_with_notice},
      {"a folder in place of a level file",
       [](Folder& s) {
         // The file has to go first, as a folder cannot be created while a file has that name.
         fs::remove(s.asset("levels/03.json"));
         fs::create_directory(s.asset("levels/03.json"));
       },
       kRideLevel3,
       0,
       {"03.json: (file): is a folder"},
       back_in_menu_with_notice},
      {"a level file that is not UTF-8",
       [](Folder& s) { s.write(s.asset("levels/03.json"), "{\"level\": 3, \"theme\": \"caf\xe9\"}"); },
       kRideLevel3,
       0,
       {"03.json"},
       [](Folder& s, const Outcome& o, const json& r) {
         back_in_menu_with_notice(s, o, r);
         // The bad byte from the level file can end up in the report's text, and JSON output has
         // to be valid UTF-8.
         EXPECT_FALSE(r.is_null()) << "the report is written with replacement characters";
       }},
      {"a truncated level file",
       [](Folder& s) { fs::resize_file(s.asset("levels/03.json"), fs::file_size(s.asset("levels/03.json")) / 2); },
       kRideLevel3,
       0,
       {"03.json: (file): not valid JSON"},
       back_in_menu_with_notice},
      // ---- bikes ----
      {"a damaged bike file rides the default bike",
       [](Folder& s) { s.write(s.asset("bikes/bike0.json"), "{\"name\": "); },
       kRideLevel1,
       0,
       {"bike0.json: not valid JSON", "using the default bike"},
       [](Folder&, const Outcome&, const json& r) { EXPECT_EQ(r["scene"]["name"], "scene2"); }},
      {"a folder in place of a bike file",
       [](Folder& s) {
         fs::remove(s.asset("bikes/bike0.json"));
         fs::create_directory(s.asset("bikes/bike0.json"));
       },
       kRideLevel1,
       0,
       {"bike0.json: is a folder"}},
      {"a bike field out of range names the field",
       [](Folder& s) { s.edit_json("bikes/bike0.json", [](json& d) { d["frame"]["mass"] = 1e39; }); },
       kRideLevel1,
       0,
       {"bike0.json: frame.mass: must be between 0.1 and 1000"}},
      // ---- locale tables ----
      {"a damaged Arabic table is a fallback for this run only",
       [](Folder& s) {
         s.store({"set-string", "currentLanguage", "Arabic"});
         s.write(s.asset("locale/Arabic.json"), "{\"terms\": [");
       },
       kMenu,
       0,
       {"Arabic.json: not valid JSON"},
       [](Folder&, const Outcome&, const json& r) {
         // The fallback applies to the language in use and must not be written back over the
         // stored choice.
         EXPECT_EQ(r["store"]["currentLanguage"], "Arabic")
             << "the player's choice is kept for when the file is mended";
       }},
      {"a damaged English table does not stop the Arabic one",
       [](Folder& s) {
         s.store({"set-string", "currentLanguage", "Arabic"});
         s.write(s.asset("locale/English.json"), "garbage");
       },
       kMenu,
       0,
       {"English.json: not valid JSON"},
       [](Folder&, const Outcome& o, const json& r) {
         EXPECT_EQ(r["store"]["currentLanguage"], "Arabic");
         // The stored value alone would not prove that Arabic was loaded, so the log line is
         // checked as well.
         EXPECT_NE(o.err.find("language is now Arabic"), std::string::npos) << o.err;
       }},
      {"both locale tables missing",
       [](Folder& s) {
         // With neither table left there is no language to fall back to, yet the menu must still
         // run and exit with 0.
         fs::remove(s.asset("locale/English.json"));
         fs::remove(s.asset("locale/Arabic.json"));
       },
       kMenu,
       0,
       {"English.json: cannot be read", "Arabic.json: cannot be read"}},
      {"no asset folder at all",
       [](Folder& s) { s.env["SWITCHBACK_ASSETS"] = (s.work / "nowhere").string(); },
       kMenu,
       1,
       {"SWITCHBACK_ASSETS"}},
      // ---- sounds and fonts ----
      {"a truncated sound is left silent",
       [](Folder& s) {
         const fs::path music = s.asset("sounds/gameplay_music.ogg");
         fs::resize_file(music, fs::file_size(music) / 2);
         const fs::path count = s.asset("sounds/count_3.ogg");
         // Cut to a fixed 5000 bytes, where the music above loses half its length. No message is
         // demanded for either; the ride just has to finish normally.
         fs::resize_file(count, 5000);
       },
       kRideLevel1,
       0,
       {}},
      {"a sound file that is not a sound",
       [](Folder& s) { s.write(s.asset("sounds/horn.ogg"), std::string(10000, 'x')); },
       kRideLevel1,
       0,
       {"horn.ogg"}},
      {"damaged fonts",
       [](Folder& s) {
         s.fonts = s.work / "fonts";
         fs::create_directory(s.fonts);
         // The two fonts are damaged differently: this one has a plausible size but meaningless
         // content, while the bold one ends after a four-byte signature.
         s.write(s.fonts / "DejaVuSans.ttf", std::string(4096, '\x01'));
         s.write(s.fonts / "DejaVuSans-Bold.ttf", "OTTO");
         s.env["SWITCHBACK_FONT_DIR"] = s.fonts.string();
         s.wrapper = {"xvfb-run", "-a"};  // drawing needs a display: a private one
       },
       {"--data-dir", "{data}", "--scene", "MainMenu", "--screenshot", "{work}/shot.png", "--frames", "5"},
       0,
       {"cannot open font", "DejaVuSans.ttf"}},
      // ---- the store ----
      {"a damaged store is moved aside and play starts afresh",
       [](Folder& s) {
         // Seeding first creates a real store file, which the next line overwrites with bytes that
         // are not a database.
         seed_coins(s);
         s.write(s.data / "settings.db", std::string(8192, 'x'));
       },
       kMenu,
       0,
       {"settings.db is damaged", "moved it to"},
       [](Folder& s, const Outcome&, const json& r) {
         EXPECT_TRUE(r["store"].is_object());
         // The new name has a part after ".damaged-" that the test does not know in advance, so it
         // searches the folder for that piece of the name.
         bool aside = false;
         for (const auto& e : fs::directory_iterator(s.data))
           aside |= e.path().string().find(".damaged-") != std::string::npos;
         EXPECT_TRUE(aside);
       }},
      {"stored text that is not UTF-8 is dumped and reported",
       [](Folder& s) {
         s.store({"set-string", "k", "caf\xe9"});
       },
       store_cmd({"dump"}),
       0,
       {},
       [](Folder& s, const Outcome& o, const json&) {
         // The lone byte E9 is not valid UTF-8 and comes out as EF BF BD, the replacement
         // character. Parsing with exceptions off turns bad output into a failed comparison and
         // not a throw.
         EXPECT_EQ(json::parse(o.out, nullptr, false)["k"], "caf\xef\xbf\xbd") << o.out;
         // Overwrites the test's 30-frame script with a shorter one for a second run, which checks
         // that the game itself also starts with such text in its store.
         std::ofstream(s.work / "script.json") << R"([{"frames": 2}])";
         const Outcome run =
             reliability::run_game(s.work, reliability::command({"--headless", "--data-dir", s.data.string(),
                                                                 "--script", (s.work / "script.json").string()}));
         EXPECT_TRUE(run.ok()) << run.err;
       }},
      {"a read-only store file keeps progress visible",
       [](Folder& s) {
         seed_coins(s);
         // Root may write to files whatever their mode, so the permission bits mean something only
         // when the game runs as an ordinary user.
         s.as_player = true;
         reliability::give_to_player(s.data);
         // Comes last: seeding needs a writable file, and the player must own it before it is made
         // read-only.
         chmod((s.data / "settings.db").c_str(), 0444);
       },
       kMenu,
       0,
       {"cannot save to"},
       [](Folder& s, const Outcome& o, const json& r) {
         progress_visible_and_told(s, o, r);
         store_exits_non_zero_on_write(s, o, r);
       }},
      {"a read-only data folder keeps progress visible",
       [](Folder& s) {
         seed_coins(s);
         s.as_player = true;
         reliability::give_to_player(s.data);
         // The folder can still be listed and entered but nothing can be created in it, while the
         // store file keeps its own mode.
         chmod(s.data.c_str(), 0555);
       },
       kMenu,
       0,
       {"cannot save to"},
       [](Folder& s, const Outcome& o, const json& r) {
         progress_visible_and_told(s, o, r);
         store_exits_non_zero_on_write(s, o, r);
         // Gives the owner write access again, without which the files inside could not be
         // removed.
         chmod(s.data.c_str(), 0755);
       }},
      {"a folder in the store file's place",
       [](Folder& s) { fs::create_directories(s.data / "settings.db"); },
       kMenu,
       0,
       {"a folder is in the file's place"},
       [](Folder& s, const Outcome& o, const json& r) {
         // Only the notice is checked here. No coins were seeded, as the folder stands where the
         // store file would be.
         EXPECT_TRUE(has(r["notices"], "Progress cannot be saved")) << r["notices"];
         store_exits_non_zero_on_write(s, o, r);
       }},
      {"a full disk fails the store tool",
       [](Folder& s) {
         seed_coins(s);
         // The limit equals the present size of the store, so the file cannot grow, and the 64 KiB
         // value in the command below has no room. This stands in for a full disk.
         s.file_size_limit = static_cast<long long>(fs::file_size(s.data / "settings.db"));
       },
       store_cmd({"set-string", "big", std::string(64 * 1024, 'x')}),
       1,
       {"not saved"},
       [](Folder& s, const Outcome&, const json&) {
         // This launch has no size limit, so it shows what the failed write left in the file.
         const Outcome o = reliability::run_game(
             s.work, reliability::command({"--data-dir", s.data.string(), "store", "get", "coins"}));
         EXPECT_EQ(o.out, "1234\n") << "what was saved before is still there";
       }},
      // ---- the command line ----
      {"a folder given as the script",
       [](Folder&) {},
       {"--headless", "--data-dir", "{data}", "--script", "{work}"},
       2,
       {"is a folder, not a file"}},
      {"an empty data folder name",
       [](Folder&) {},
       {"--headless", "--data-dir", "", "--script", "{script}"},
       2,
       {"--data-dir needs a folder"}},
      {"a level number beyond the int range",
       [](Folder&) {},
       {"--headless", "--data-dir", "{data}", "--script", "{script}", "--level", "4294967297"},
       2,
       {"--level needs a whole number from 1 to 25"}},
  };
  return all;
}

// The parameter is an index into cases(), which keeps it cheap to copy and print; the Case itself
// is looked up in the test.
class DamagedFiles : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DamagedFiles, NeverCrashNeverLoseProgressSilently) {
  const Case& c = cases()[GetParam()];
  SCOPED_TRACE(c.name);
  Folder s;
  s.work = reliability::make_work_dir("switchback-damage");
  s.data = s.work / "data";
  // Created before the damage runs, because cases write into it, change its mode or put something
  // in the store file's place.
  fs::create_directories(s.data);
  c.damage(s);
  std::ofstream(s.work / "script.json") << R"([{"frames": 30}])";
  Launch launch;
  // A copy, because the placeholders are replaced in it and the table is shared by all the tests.
  for (std::string arg : c.command) {
    // For example "{work}/shot.png" becomes the work folder followed by "/shot.png". An empty
    // argument matches nothing and is passed on empty, which the case with no folder name depends
    // on.
    for (const auto& [from, to] : {std::pair<std::string, fs::path>{"{data}", s.data},
                                   {"{script}", s.work / "script.json"},
                                   {"{report}", s.work / "report.json"},
                                   {"{work}", s.work}})
      if (arg.starts_with(from)) arg = to.string() + arg.substr(from.size());
    launch.args.push_back(arg);
  }
  launch.env = s.env;
  launch.as_player = s.as_player;
  launch.file_size_limit = s.file_size_limit;
  launch.wrapper = s.wrapper;
  if (s.as_player) reliability::give_to_player(s.work / "script.json");
  // The work folder belongs to the user running the tests, and the game, running as the player,
  // has to create report.json in it.
  if (s.as_player) chmod(s.work.c_str(), 0777);  // room for the report

  const Outcome o = reliability::run_game(s.work, launch);
  EXPECT_EQ(o.signal, 0) << "crashed or hung: " << o.err;
  EXPECT_EQ(o.exit_code, c.exit_code) << o.err;
  for (const auto& m : c.messages)
    EXPECT_NE(o.err.find(m), std::string::npos) << "missing \"" << m << "\" in:\n" << o.err;
  // Read even when the command asked for no report; whether one must exist is decided just below.
  const json report = reliability::read_json(s.work / "report.json");
  // A report is required only if the command names one and the run was meant to succeed.
  if (std::find(c.command.begin(), c.command.end(), "{report}") != c.command.end() && c.exit_code == 0) {
    EXPECT_TRUE(report.is_object()) << "no report was written";
  }
  // Must come before the cleanup, because many checks read the work folder or start the game in it
  // again.
  if (c.check) c.check(s, o, report);
  std::error_code ec;
  // The case with the read-only data folder may have left it locked if its check did not run to
  // the end. With the error code, a failed removal does not throw and so does not fail the test.
  chmod(s.data.c_str(), 0755);
  fs::remove_all(s.work, ec);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, ::testing::Range<std::size_t>(0, cases().size()), [](const auto& info) {
  std::string name;
  // gtest allows only letters, digits and underscores, so "(1e9)" becomes "_1e9_". Two cases whose
  // names differ only in punctuation would clash. The cast is needed because isalnum is undefined
  // for negative char values.
  for (char ch : std::string(cases()[info.param].name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
