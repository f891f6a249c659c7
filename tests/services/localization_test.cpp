/*
 * Checks the path from a locale file to the text on screen: tables are read or added, a language
 * is chosen, and text components look up their key in it. The fixture holds two tiny tables, so
 * the tests need no files unless loading itself is under test. The chosen language is also written
 * to the settings store, from which the LocaleManager in a scene restores it. The last test reads
 * the shipped tables and compares them with each other.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/services/locale_manager.h"
#include "engine/services/localization.h"
#include "engine/ui/text.h"
#include "tests/services/services_fixture.h"

namespace {

using engine::services::LocaleTable;
using engine::services::Localization;

class LocalizationTest : public services_test::ServicesFixture, public ::testing::Test {
 protected:
  LocalizationTest() {
    loc = &runtime.set_service(std::make_shared<Localization>());
    // "menu.go" refers to another term, which exercises token formatting. It is left out of the
    // Arabic table so that one key has no translation there.
    loc->add_table(LocaleTable{"English", false, {{"menu.play", "Play"}, {"menu.go", "{[menu.play]} now"}}});
    loc->add_table(LocaleTable{"Arabic", true, {{"menu.play", "العب"}}});
  }
  // The fallback goes into the component's own text, which is shown when the current language has
  // no term for the key.
  engine::ui::Text& keyed(const char* key, const char* fallback) {
    auto& t = scene->create(key).add_component<engine::ui::Text>();
    t.localization_key = key;
    t.text = fallback;
    return t;
  }
  Localization* loc;
};

TEST_F(LocalizationTest, SwitchingLanguageRefreshesEveryKeyedTextAndIsStored) {
  auto& play = keyed("menu.play", "fallback");
  auto& go = keyed("menu.go", "Go");
  int changes = 0;
  loc->subscribe_changed([&] { ++changes; });

  ASSERT_TRUE(loc->set_language("English"));
  EXPECT_EQ(play.resolved(), "Play");
  EXPECT_EQ(go.resolved(), "Play now") << "tokens are formatted";
  EXPECT_FALSE(play.resolved_right_to_left());

  ASSERT_TRUE(loc->set_language("Arabic"));
  EXPECT_EQ(play.resolved(), "العب");
  EXPECT_TRUE(play.resolved_right_to_left());
  EXPECT_EQ(go.resolved(), "Go") << "no Arabic term: the text's own fallback";
  EXPECT_EQ(store->get_string("currentLanguage"), "Arabic");
  EXPECT_EQ(changes, 2);

  // A language without a table is refused before anything changes, so both the current language
  // and the stored one stay Arabic.
  EXPECT_FALSE(loc->set_language("Klingon"));
  EXPECT_EQ(loc->language(), "Arabic");
  EXPECT_EQ(store->get_string("currentLanguage"), "Arabic");
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndOneWarning) {
  loc->set_language("English");
  EXPECT_EQ(loc->translate("menu.nothing"), "menu.nothing");
  EXPECT_EQ(loc->translate("menu.nothing"), "menu.nothing");
  // translate() hands back the key itself, while text_for() gives an empty string, which lets a
  // caller tell a missing term from a found one.
  EXPECT_EQ(loc->text_for("menu.nothing"), "");
  EXPECT_EQ(logged("menu.nothing"), 1);
  // Known tokens are replaced. An unknown one and one that is never closed stay in the text as
  // written.
  EXPECT_EQ(loc->format_tokens("{[menu.play]}-{[nope]}-{[open"), "Play-{[nope]}-{[open");
}

TEST_F(LocalizationTest, SceneObjectRestoresTheStoredLanguage) {
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {{"", "English"}, {"Arabic", "Arabic"}, {"Klingon", "English"}};
  for (auto c : cases) {
    // The first case leaves the store untouched to act as a first start. It has to come first, as
    // the store keeps the value written by the later cases.
    if (*c.stored) store->set_string("currentLanguage", c.stored);
    load([](engine::Scene& s) { s.create("I2").add_component<engine::services::LocaleManager>(); },
         std::string("scene-") + c.expected + c.stored);
    // In the third case the language is still Arabic from the second, so getting English shows
    // that an unknown stored name actively falls back to it.
    EXPECT_EQ(loc->language(), c.expected) << "stored " << c.stored;
  }
}

TEST_F(LocalizationTest, BadLocaleFilesAreClearErrorsNamingTheFile) {
  struct Case {
    const char* content;
    const char* says;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {"[1, 2]", "top level"},
      {R"({"terms": []})", "\"terms\""},
      {R"({"terms": {"a": 3}})", "term \"a\""},
      {R"({"language": "Arabic", "terms": {}})", "\"language\""},
      {R"({"right_to_left": "yes", "terms": {}})", "right_to_left"},
  };
  for (auto c : cases) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // load() reads it. Opening it again in the next round replaces the old content.
    std::ofstream(dir / "English.json") << c.content;
    std::string error;
    // Asking for English alone keeps the missing Arabic file from being the reported error.
    EXPECT_FALSE(Localization().load(dir, error, {"English"}));
    EXPECT_NE(error.find("English.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Localization().load(dir, error, {"Arabic"}));
  EXPECT_NE(error.find("Arabic.json"), std::string::npos) << error;
}

TEST(LocaleFiles, ShippedTablesLoadAndTranslateTheSameKeys) {
  Localization loc;
  std::string error;
  ASSERT_TRUE(loc.load(engine::services::default_locale_dir(), error)) << error;
  std::set<std::string> keys[2];
  for (int i = 0; i < 2; ++i) {
    auto table = engine::services::read_locale_file(
        engine::services::default_locale_dir() / (Localization::kLanguages[i] + ".json"), error);
    ASSERT_TRUE(table) << error;
    for (auto& [k, v] : table->terms) {
      keys[i].insert(k);
      EXPECT_FALSE(v.empty()) << Localization::kLanguages[i] << " " << k;
      // Numbers in every language are written with Western digits: no Arabic-Indic or Persian ones.
      for (std::size_t at = 0; at + 1 < v.size(); ++at) {
        // In UTF-8 these digits take two bytes: D9 A0 to D9 A9, and DB B0 to DB B9. For example D9
        // A3 is the Arabic-Indic three. The casts matter because a plain char may be signed, and
        // 0xD9 would then compare as a negative number.
        const auto lead = static_cast<unsigned char>(v[at]), next = static_cast<unsigned char>(v[at + 1]);
        EXPECT_FALSE((lead == 0xD9 && next >= 0xA0 && next <= 0xA9) || (lead == 0xDB && next >= 0xB0 && next <= 0xB9))
            << Localization::kLanguages[i] << " " << k << ": " << v;
      }
    }
    // The index doubles as the expected direction: 0 is the left-to-right table and 1 the
    // right-to-left one.
    EXPECT_EQ(table->right_to_left, i == 1);
  }
  // Comparing whole key sets catches a term missing from either table, whichever side lacks it.
  EXPECT_EQ(keys[0], keys[1]);
}

}  // namespace
