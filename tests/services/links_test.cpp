/*
 * Checks which addresses may be opened and how the opener program is started. A small script named
 * xdg-open takes the real one's place and writes down its arguments, so the tests can tell what
 * was started and with what. The opener runs as a separate process, so wait_all() has to be called
 * before its output is read.
 */
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/ui/notice.h"

#include "engine/services/links.h"
#include "tests/services/services_fixture.h"

namespace {

using engine::services::Links;

TEST(LinkAddresses, OnlyHttpsAndMailtoWithoutSpacesPass) {
  // The cases cover the scheme in either letter case, other schemes, a scheme with nothing behind
  // it, spaces and line breaks, and text that begins with a dash, which a program could read as an
  // option.
  struct Case {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://switchback.example/store", true},
      {"HTTPS://switchback.example", true},
      {"mailto:support@switchback.example?subject=a%20b", true},
      {"http://switchback.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"mailto:", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n--help", false},
      {"", false},
      {"-https://a.example", false},
      {"xdg-open", false},
  };
  for (auto c : cases) EXPECT_EQ(engine::services::is_openable_address(c.address), c.ok) << c.address;
  EXPECT_TRUE(engine::services::is_openable_address(engine::services::link_settings().store_page));
}

// A stand-in xdg-open on PATH that writes its arguments to a file, one per line.
class LinksTest : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  LinksTest() {
    const auto opener = dir / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (dir / "args").string()
                          << "'; done\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // getenv returns null when the variable is not set, and a std::string must not be built from
    // null.
    old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The scratch folder goes first on PATH, so the script is found before an installed xdg-open.
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
    old_cwd = std::filesystem::current_path();
    // A command run from a shell would create its relative files in the current folder. Moving
    // there makes them land where the tests look for them.
    std::filesystem::current_path(dir);
  }
  // Runs before the base fixture's destructor, so the process has left the scratch folder by the
  // time it is deleted.
  ~LinksTest() {
    setenv("PATH", old_path.c_str(), 1);
    std::filesystem::current_path(old_cwd);
  }
  std::string args() const {
    std::ifstream in(dir / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string old_path;
  std::filesystem::path old_cwd;
};

TEST_F(LinksTest, OpensWithTheAddressAsOneArgumentAndNoShell) {
  Links links;
  // Holds three forms a shell would act on: $( ), a closed single quote and backticks. ${IFS}
  // stands for the space, because an address with a real space would be refused before reaching
  // the opener.
  const std::string tricky = "https://a.example/$(touch${IFS}pwned)';touch${IFS}pwned2;'`touch${IFS}pwned3`";
  ASSERT_TRUE(links.open(tricky));
  EXPECT_EQ(links.wait_all(), 1);  // one at a time, so the lines keep their order
  ASSERT_TRUE(links.open("mailto:support@switchback.example"));
  // The result is a running total for this object, 2 after the second address, and not the number
  // finished by this call.
  EXPECT_EQ(links.wait_all(), 2);
  EXPECT_EQ(args(), tricky + "\nmailto:support@switchback.example\n");
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
}

TEST_F(LinksTest, RefusedAddressesStartNothing) {
  Links links;
  for (const char* bad : {"http://a.example", "file:///etc/passwd", "https://a.example/a b"})
    EXPECT_FALSE(links.open(bad)) << bad;
  EXPECT_EQ(links.wait_all(), 0);
  // The script creates this file on its first run, so its absence shows that no process was
  // started.
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
  EXPECT_EQ(links.refused().size(), 3u);
  EXPECT_TRUE(links.opened().empty());
  EXPECT_EQ(logged("refused"), 3);
}

TEST_F(LinksTest, WithoutLaunchingOrWithoutAnOpenerNothingRuns) {
  Links quiet;
  quiet.set_launch(false);
  // With launching off the call still succeeds and records the address, so callers behave as they
  // would in the game.
  EXPECT_TRUE(quiet.open("https://a.example"));
  EXPECT_EQ(quiet.opened().size(), 1u);

  Links missing;
  missing.set_opener((dir / "no-such-opener").string());
  // Pending notices are shared by the whole process. Clearing them first makes the count below
  // belong to this call alone.
  engine::ui::clear_notices();
  EXPECT_FALSE(missing.open("https://a.example"));
  ASSERT_EQ(engine::ui::pending_notices().size(), 1u) << "the player is told why nothing opened";
  EXPECT_NE(engine::ui::pending_notices()[0].text.find("https://a.example"), std::string::npos);
  engine::ui::clear_notices();
  EXPECT_EQ(quiet.wait_all() + missing.wait_all(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

}  // namespace
