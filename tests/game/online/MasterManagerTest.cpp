/*
 * Checks how the one MasterManager record of an app is looked up, and how registry JSON becomes
 * NetworkedShablon entries and creatable templates. A lookup gives the record when exactly one is
 * loaded, and null plus an error otherwise. ReadRegistry turns each stored asset path into a
 * creation path, registers the named template under it and appends an entry to the record, so
 * templates must be registered before the registry is read. The last test runs the same path with
 * the game's own registration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/online/MasterManager.h"
#include "game/online/NetworkedShablon.h"

namespace romp::game {
namespace {

constexpr const char* kNone =
    "NastroykaSingleton -> Instance -> result lengts is 0 of type MasterManager.";
constexpr const char* kMany =
    "NastroykaSingleton -> Instance -> result greather then 1 of type MasterManager.";

TEST(SingletonNastroyka, FindsTheOneRecordAndRefusesNoneOrSeveral) {
  struct Case {
    int records;
    bool found;
    const char* logLine;  // null: no error at all
  };
  // The three rows cover zero, one and two loaded records. With two, the lookup doesn't fall back
  // on the first one: it returns null, just as with none, and the two cases differ in the logged
  // line.
  for (Case c : {Case{0, false, kNone}, Case{1, true, nullptr}, Case{2, false, kMany}}) {
    SCOPED_TRACE(c.records);
    // Each row gets its own App, because records and log lines belong to the app and would
    // otherwise add up from row to row.
    App app(test::QuietApp());
    MasterManager* first = nullptr;
    for (int i = 0; i < c.records; ++i) {
      MasterManager& m = MasterManager::Load(app);
      if (!first) first = &m;
    }
    MasterManager* instance = MasterManager::Instance(app);
    EXPECT_EQ(instance, c.found ? first : nullptr);
    // Gamesettings must follow the same rule as Instance: null when there is no single record,
    // otherwise the address of the field inside that record. The conditional also keeps the test
    // from dereferencing first when no record was loaded.
    EXPECT_EQ(MasterManager::Gamesettings(app), c.found ? &first->_gameSettings : nullptr);
    if (c.logLine) {
      EXPECT_TRUE(app.log().ContainsError(c.logLine));
    } else {
      EXPECT_EQ(app.log().ErrorCount(), 0u);
    }
  }
}

TEST(SingletonNastroyka, KeepsTheRecordItFoundFirst) {
  App app(test::QuietApp());
  MasterManager& first = MasterManager::Load(app);
  // This lookup has to come before the second Load. Two records loaded ahead of the first lookup
  // give null, as the test above shows, while a lookup that has already succeeded keeps its
  // answer.
  ASSERT_EQ(MasterManager::Instance(app), &first);
  MasterManager::Load(app);  // a record loaded later does not unsettle the lookup
  EXPECT_EQ(MasterManager::Instance(app), &first);
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

TEST(NetworkedShablon, CreationPathIsThePathInsideTheResourcesFolderWithoutExtension) {
  struct Case {
    const char* stored;
    const char* path;
  };
  for (Case c : {
           Case{"Assets/Resources/Testing/NetworkCube.prefab", "Testing/NetworkCube"},
           Case{"Assets/Resources/Cube.prefab", "Cube"},
           Case{"Assets/RESOURCES/Net/Quad.prefab", "Net/Quad"},
           Case{"Assets/resources/Net/Quad.prefab", "Net/Quad"},
           Case{"Assets/Resources/Net/Quad", "Net/Quad"},                 // no extension
           Case{"Assets/Resources/v1.2/Quad.prefab", "v1.2/Quad"},        // a dot in a folder
           Case{"Assets/Resources/v1.2/Quad", "v1.2/Quad"},               // ... and no extension
           Case{"Assets/Resources/Net/Quad.old.prefab", "Net/Quad.old"},  // the last dot only
           Case{"Assets\\Resources\\Net\\Quad.prefab", "Net\\Quad"},
           Case{"Assets/Prefabs/Cube.prefab", ""},      // under no resources folder
           Case{"", ""}, Case{"Assets/Resources", ""},  // the folder itself
           Case{"Assets/Resources/", ""},               // nothing in it
       }) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(NetworkedShablon::ReturnShablonPathModified(c.stored), c.path);
    // The constructor applies the same conversion, so Path holds the creation path and not the
    // stored one: "Assets/Resources/Cube.prefab" goes in and "Cube" is kept.
    EXPECT_EQ(NetworkedShablon("T", c.stored).Path, c.path);
  }
}

// An app with two templates the registry may name.
struct Registry : ::testing::Test {
  App app{test::QuietApp()};
  MasterManager* master = nullptr;
  void SetUp() override {
    // The tag marks what this builder made, so a test can tell that a creation path runs the Cube
    // builder and not just some builder.
    app.templates().Register("Cube", [](GameObject& root) { root.SetTag("cube"); });
    app.templates().Register("Quad", [](GameObject&) {});
    master = &MasterManager::Load(app);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    // Each entry is flattened to "template=path", so one vector comparison checks content and
    // order, and an empty path still shows, as in "Quad=".
    for (const NetworkedShablon& e : master->_networkedShablons)
      out.push_back(e.Shablon + "=" + e.Path);
    return out;
  }
};

TEST_F(Registry, EntriesRegisterTheirTemplateUnderTheCreationPath) {
  // Both entries count, although the second lies outside a resources folder. It is kept with an
  // empty path and a log notice that is not an error, so it has no creation path to build it by.
  EXPECT_EQ(master->ReadRegistry(app, R"({"templates": [
      {"template": "Cube", "path": "Assets/Resources/Net/Cube.prefab"},
      {"template": "Quad", "path": "Assets/Art/Quad.prefab"}]})",
                                 "reg.json"),
            2);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Cube=Net/Cube", "Quad="}));
  ASSERT_TRUE(app.templates().Has("Net/Cube"));
  GameObject* made = app.Instantiate("Net/Cube");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->tag(), "cube") << "the path builds what the template builds";
  EXPECT_TRUE(app.log().Contains("is under no resources folder"));
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

TEST_F(Registry, ABadEntryIsSkippedWithAnErrorAndTheRestIsRead) {
  struct Case {
    const char* entry;
    const char* error;
  };
  for (Case c : {
           Case{R"({"template": "Cube"})", "entry 0: needs a \"template\" and a \"path\""},
           Case{R"({"template": 7, "path": "Assets/Resources/X.prefab"})", "entry 0: needs"},
           Case{R"("Cube")", "entry 0: needs"},
           Case{R"({"template": "Ghost", "path": "Assets/Resources/G.prefab"})",
                "the template 'Ghost' is not registered"},
           Case{R"({"template": "Quad", "path": "Assets/Resources/Cube.prefab"})",
                "the creation path 'Cube' is already another template's"},
       }) {
    SCOPED_TRACE(c.entry);
    // The app is shared by all rows, so entries and log are emptied each time. The templates stay:
    // "N/Cube" is still registered from the first row, and registering Cube under it again is
    // accepted.
    master->_networkedShablons.clear();
    app.log().Clear();
    // The good entry comes after the bad one, so a count of 1 proves that reading went on past the
    // error.
    const std::string json = std::string(R"({"templates": [)") + c.entry +
                             R"(, {"template": "Cube", "path": "Assets/Resources/N/Cube.x"}]})";
    EXPECT_EQ(master->ReadRegistry(app, json, "reg.json"), 1);
    EXPECT_TRUE(app.log().ContainsError(c.error));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Cube=N/Cube"}));
  }
}

TEST_F(Registry, AFileThatIsNoRegistryAddsNothing) {
  // In order: no text, broken JSON, an array at the top, "templates" that is not a list, and an
  // object without that key.
  for (const char* text : {"", "{", "[]", R"({"templates": 3})", R"({"entries": []})"}) {
    SCOPED_TRACE(text);
    app.log().Clear();
    EXPECT_EQ(master->ReadRegistry(app, text, "reg.json"), 0);
    EXPECT_TRUE(app.log().ContainsError("reg.json: not a registry"));
  }
  EXPECT_EQ(master->ReadRegistryFile(app, "/nonexistent/reg.json"), 0);
  EXPECT_TRUE(app.log().ContainsError("cannot read /nonexistent/reg.json"));
  EXPECT_TRUE(master->_networkedShablons.empty());
}

TEST(GameRegistry, TheGameReadsItsRegistryFileIntoItsOneRecord) {
  App app(test::QuietApp());
  RegisterGameScenes(app);
  RegisterGameTemplates(app);  // a second registration makes no second record
  ASSERT_EQ(MasterManager::LoadedCount(app), 1u);
  MasterManager* master = MasterManager::Instance(app);
  ASSERT_NE(master, nullptr);
  // Without this check an empty registry would let the loop below pass with nothing tested.
  ASSERT_FALSE(master->_networkedShablons.empty());
  for (const NetworkedShablon& entry : master->_networkedShablons) {
    SCOPED_TRACE(entry.Shablon);
    // An empty path would mean that the stored path lies under no resources folder and the
    // template can't be created by path.
    EXPECT_FALSE(entry.Path.empty());
    EXPECT_TRUE(app.templates().Has(entry.Path));
  }
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace romp::game
