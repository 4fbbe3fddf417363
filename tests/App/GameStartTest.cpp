// The start-up before the application is built: the settings file and its
// attribute rules, the user data folder, the shipped saved state's version
// rule, the log, and what the settings hand to the locale and the game state.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include <unistd.h>

#include <gtest/gtest.h>

#include "App/GameSettings.h"
#include "App/RunApplication.h"
#include "App/SplashCount.h"
#include "App/UserDataPath.h"
#include "App/UserSaveFile.h"
#include "Core/LocaleSettings.h"
#include "Core/PlayerNotices.h"
#include "Core/TempFolder.h"
#include "Platform/CrashHandler.h"
#include "Platform/Folders.h"
#include "Support/ScopedGameInfo.h"
#include "math/Random.h"

namespace fs = std::filesystem;

namespace {

using Overrides = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A settings document with every required attribute, changed by the
// overrides (a value replaces or adds, nullopt removes).
std::string SettingsXml(const Overrides& overrides = {})
{
    // These ten are the attributes whose absence GameSettings::missing reports, in the order it
    // reports them. Attributes left out here, such as "publisher" or "clearLog", are optional, so
    // a plain SettingsXml() also shows their defaults.
    std::vector<std::pair<std::string, std::string>> attributes = {
        {"path", "data"},        {"locale", "English"},         {"textSpeed", "1"},
        {"codepage", "1252"},    {"ignoreSpaces", "false"},     {"forceNativeResolution", "false"},
        {"loadStream", "false"}, {"load_atlas", "true"},        {"SitePath", "http://example.org/"},
        {"GoToSite", "false"},
    };
    // Overrides apply in turn. Removing a name that is not in the list does nothing, so a test can
    // pass nullopt for an optional attribute such as "muiPrefix" to mean absent, without a second
    // way of building the document.
    for (const auto& [name, value] : overrides) {
        auto it = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
        if (!value) {
            if (it != attributes.end())
                attributes.erase(it);
        } else if (it != attributes.end()) {
            it->second = *value;
        } else {
            attributes.emplace_back(name, *value);
        }
    }
    // Values go in as they are, without escaping, so an override holding a quote, an ampersand or
    // a less-than sign would not give well-formed XML.
    std::string xml = "<Settings";
    for (const auto& [name, value] : attributes)
        xml += " " + name + "=\"" + value + "\"";
    return xml + "/>";
}

// Runs the attribute reader alone, with no files or folders involved. The text and the parsed
// document both end with this function, so the returned settings must not point into them.
GameSettings Parse(const std::string& xml)
{
    // rapidxml parses in place: it writes terminators into the buffer and its nodes point there.
    // It therefore gets a writable copy, which has to outlive the document.
    std::string text = xml;
    rapidxml::xml_document<char> document;
    document.parse<0>(text.data());
    GameSettings settings;
    ReadGameSettings(document.first_node(), settings);
    return settings;
}

// Two rules for yes and no. "ignoreSpaces" and "premium" accept "true" or "1", while "GoToSite",
// "no_collection_caption", "advertisement" and "mvg_mainmenu" accept just "true". Case counts, so
// "True" is false. The last two default to true, so their "1" rows also show that a value which is
// present but not accepted turns the switch off rather than leaving the default.
TEST(GameSettingsTest, FlagsAreTrueOrOneAndTheTextSwitchesOnlyTrue)
{
    struct Case
    {
        const char* attribute;
        const char* value;
        // A pointer to the member lets one loop check a different field in every row.
        bool GameSettings::*field;
        bool expected;
    };
    const Case cases[] = {
        {"ignoreSpaces", "true", &GameSettings::ignoreSpaces, true},
        {"ignoreSpaces", "1", &GameSettings::ignoreSpaces, true},
        {"ignoreSpaces", "True", &GameSettings::ignoreSpaces, false},
        {"ignoreSpaces", "yes", &GameSettings::ignoreSpaces, false},
        {"premium", "1", &GameSettings::premium, true},
        {"clearLog", "0", &GameSettings::clearLog, false},
        {"need_letter", "TRUE", &GameSettings::needLetter, false},
        {"GoToSite", "true", &GameSettings::goToSite, true},
        {"GoToSite", "1", &GameSettings::goToSite, false},
        {"no_collection_caption", "true", &GameSettings::noCollectionCaption, true},
        {"no_collection_caption", "1", &GameSettings::noCollectionCaption, false},
        {"advertisement", "1", &GameSettings::advertisement, false},
        {"mvg_mainmenu", "1", &GameSettings::mvgMainmenu, false},
    };
    for (const Case& c : cases) {
        const GameSettings settings = Parse(SettingsXml({{c.attribute, c.value}}));
        EXPECT_EQ(settings.*c.field, c.expected) << c.attribute << "=\"" << c.value << "\"";
    }
}

// The first half pins the defaults of the optional attributes, several of which are true, so an
// old settings file without them keeps those features on. The second half shows how numbers are
// read when text is mixed in.
TEST(GameSettingsTest, AbsentOptionalsKeepTheirDefaultsAndNumbersAreScanned)
{
    const GameSettings defaults = Parse(SettingsXml());
    EXPECT_TRUE(defaults.missing.empty());
    EXPECT_EQ(defaults.numOfSplashes, 1000);
    EXPECT_EQ(defaults.publisher, "velmora");
    EXPECT_EQ(defaults.mvgType, "not_draw");
    EXPECT_EQ(defaults.appName, "Harrowmere");
    EXPECT_TRUE(defaults.needBanner && defaults.needFreeCoin && defaults.needLetter);
    EXPECT_TRUE(defaults.advertisement && defaults.mvgMainmenu && defaults.clearLog && defaults.saveGfxFileInfo);
    EXPECT_FALSE(defaults.premium || defaults.noCollectionCaption);
    EXPECT_TRUE(defaults.muiPrefix.empty());
    EXPECT_EQ(defaults.logoX, 0);

    // A number is read from the front and stops at the first character that does not fit: "7
    // pictures" gives 7, and "cp1252" gives 0 because it starts with a letter, although 1252
    // stands in it.
    const GameSettings read = Parse(
        SettingsXml({{"textSpeed", "1.5"}, {"codepage", "cp1252"}, {"numOfSplashes", "7 pictures"}, {"logoY", "-4"}}));
    EXPECT_FLOAT_EQ(read.textSpeed, 1.5f);
    EXPECT_EQ(read.codepage, 0);
    EXPECT_EQ(read.numOfSplashes, 7);
    EXPECT_EQ(read.logoY, -4);
}

// The overrides remove "GoToSite" before "locale" and "path", yet the list comes out as path,
// locale, GoToSite: it follows the reader, not the document or the test. "numOfSplashes" is
// removed too but is optional, so it must not appear.
TEST(GameSettingsTest, MissingRequiredAttributesAreListedInReadingOrder)
{
    const GameSettings some = Parse(SettingsXml({{"GoToSite", std::nullopt}, {"locale", std::nullopt},
                                                 {"path", std::nullopt}, {"numOfSplashes", std::nullopt}}));
    EXPECT_EQ(some.missing, (std::vector<std::string>{"path", "locale", "GoToSite"}));
    EXPECT_EQ(some.locale, "English") << "a missing attribute keeps its default";

    // A null node, as an empty document has for its first one, is a valid input: all ten required
    // names are reported instead of the reader failing.
    GameSettings none;
    ReadGameSettings(nullptr, none);
    EXPECT_EQ(none.missing,
              (std::vector<std::string>{"path", "locale", "textSpeed", "codepage", "ignoreSpaces",
                                        "forceNativeResolution", "loadStream", "load_atlas", "SitePath", "GoToSite"}));
}

// An install folder ("Settings.xml", data/ with the shipped "GameInfo.xml"
// of version 3) and a home for the user data, both of the test's own; the
// program-wide things the start-up sets are put back afterwards.
class GameStartTest : public ::testing::Test
{
protected:
    // The home variable has to be set before any call that works out the user folder, otherwise
    // the start-up would use the real one. The working folder and the locale are remembered here
    // because prepare() changes both.
    void SetUp() override
    {
        savedFolder = fs::current_path();
        savedLocale = Core::localeSettings;
        setenv("ORCHAVEL_HOME", home.file("").c_str(), 1);
        fs::create_directories(install.file("data"));
        WriteAll(install.file("data/GameInfo.xml"), Shipped(3));
    }
    // A successful prepare() leaves the process inside the install folder's data/. The working
    // folder is moved back here, before the TempFolder members are destroyed after TearDown and
    // remove the folders.
    void TearDown() override
    {
        fs::current_path(savedFolder);
        Core::localeSettings = savedLocale;
        unsetenv("ORCHAVEL_HOME");
        // The same number as the default of "numOfSplashes", so a later test does not start from a
        // count left by this one, such as the 0 of screensaver mode.
        SplashCount = 1000;
        UserDataPath.clear();
        Platform::SetCrashDumpFolder("");
        Platform::SetCrashLogFile("");
    }

    // A small saved state in which the version is the one thing that varies. Its "FullScreen"
    // option is 0, so a start that comes up full screen owes it to something else, such as
    // screensaver mode.
    static std::string Shipped(int version)
    {
        return "<root><GameInfo version=\"" + std::to_string(version) +
               "\"><DataElem name=\"FullScreen\" type=\"bool\" value=\"0\"/></GameInfo>"
               "<Players/><ActivePlayer name=\"\"/></root>";
    }

    void writeSettings(const Overrides& overrides = {}, const char* file = kSettingsFile) const
    {
        WriteAll(install.file(file), SettingsXml(overrides));
    }
    // The settings files are looked up in the working folder, and a successful start moves that to
    // data/. Going back to the install folder first is what lets a test call this several times in
    // a loop. The result lands in the shared member start, overwriting that of the call before.
    bool prepare(const std::vector<std::string>& arguments = {})
    {
        fs::current_path(install.file(""));
        return PrepareGameStart(arguments, start);
    }
    // Matches the base settings, which have publisher "velmora" by default and no "premium". A
    // collector's edition of another publisher would use a different folder.
    std::string userFolder() const { return home.file("Velmora Entertainment/Harrowmere/"); }
    std::string log() const { return ReadAll(userFolder() + "log.htm"); }

    TempFolder home;
    TempFolder install;
    ScopedGameInfo state{""};
    GameStart start;

private:
    fs::path savedFolder;
    Core::LocaleSettings savedLocale;
};

// The shared file must exist and have content even when a personal one is present; it acts as a
// condition for starting, while the personal file supplies the values. With both present the
// locale is "Personal", and the missing "SitePath" is reported rather than filled in from the
// shared file.
TEST_F(GameStartTest, PersonalSettingsReplaceTheSharedOnesWhichMustExist)
{
    struct Case
    {
        const char* name;
        bool shared;
        bool sharedEmpty;
        bool personal;
        bool starts;
        const char* locale;
    };
    const Case cases[] = {
        {"shared only", true, false, false, true, "Shared"},
        {"both", true, false, true, true, "Personal"},
        {"personal only", false, false, true, false, ""},
        {"empty shared", true, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are cleared, since a file left by the row before would turn "personal only"
        // into "both".
        fs::remove(install.file(kSettingsFile));
        fs::remove(install.file(kPersonalSettingsFile));
        if (c.shared)
            WriteAll(install.file(kSettingsFile), c.sharedEmpty ? "" : SettingsXml({{"locale", "Shared"}}));
        if (c.personal)
            // Without its own "SitePath": the shared file is not read for it.
            writeSettings({{"locale", "Personal"}, {"SitePath", std::nullopt}}, kPersonalSettingsFile);

        fs::current_path(install.file(""));
        GameSettings settings;
        EXPECT_EQ(LoadGameSettings(settings), c.starts);
        if (c.starts) {
            EXPECT_EQ(settings.locale, c.locale);
            // The shared file has all required attributes and the personal one lacks "SitePath",
            // so an empty list also tells which file was read.
            EXPECT_EQ(settings.missing.empty(), !c.personal);
            EXPECT_EQ(settings.source, c.personal ? kPersonalSettingsFile : kSettingsFile);
        }
    }
}

// The message is caught from stderr. That the user folder does not exist afterwards pins the
// order: settings are read before any folder, save or log is created.
TEST_F(GameStartTest, WithoutSettingsTheStartEndsWithAMessageAndNothingIsMade)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(prepare());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Settings.xml"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(userFolder()));
}

// Follows the settings to where they end up: the user folder path, the locale's language and code
// page, and the game state's strings. The working folder and the user's copy of the saved state
// are checked as well, since later steps of the game rely on them.
TEST_F(GameStartTest, TheDataFolderBecomesCurrentAndTheLogOpensInTheUserFolder)
{
    writeSettings();
    ASSERT_TRUE(prepare());
    EXPECT_EQ(fs::current_path(), fs::path(install.file("data")));
    EXPECT_EQ(UserDataPath, userFolder());
    EXPECT_TRUE(fs::is_regular_file(userFolder() + "GameInfo.xml")) << "the shipped copy seeds the user's";
    EXPECT_NE(log().find("Log file"), std::string::npos);
    EXPECT_EQ(Core::localeSettings.getLanguageName(), "English");
    EXPECT_EQ(Core::localeSettings.getValue(), 1252);
    EXPECT_EQ(gameInfo->getGlobalString("SitePath", ""), "http://example.org/");
    EXPECT_EQ(gameInfo->GetString("publisher"), "velmora");
    EXPECT_FALSE(start.fullScreen);
}

// The shipped state is cut off in the middle, so it yields no version. The user's file has version
// 9, which differs from the fixture's usual 3, so its survival shows that no comparison took
// place. None of these problems stops the start; they are logged, and the language falls back to
// its default.
TEST_F(GameStartTest, MissingRequiredAttributesAndAShippedStateThatIsNoneAreLogged)
{
    writeSettings({{"locale", std::nullopt}, {"codepage", std::nullopt}});
    WriteAll(install.file("data/GameInfo.xml"), "<root><GameInfo version=");
    fs::create_directories(userFolder());
    WriteAll(userFolder() + "GameInfo.xml", Shipped(9));
    ASSERT_TRUE(prepare());

    const std::string text = log();
    EXPECT_NE(text.find("Settings.xml has no attribute \"locale\""), std::string::npos) << text;
    EXPECT_NE(text.find("Settings.xml has no attribute \"codepage\""), std::string::npos) << text;
    EXPECT_NE(text.find("The shipped GameInfo.xml is missing or not well-formed"), std::string::npos) << text;
    EXPECT_EQ(ReadAll(userFolder() + "GameInfo.xml"), Shipped(9)) << "with no version to compare, the user's stays";
    EXPECT_EQ(Core::localeSettings.getLanguageName(), "English");
}

// The old entry is written anew in both rounds, before prepare() opens the log, so the second
// round does not depend on what the first left there.
TEST_F(GameStartTest, TheLogIsEmptiedUnlessTheSettingsSayOtherwise)
{
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "cleared" : "appended");
        fs::create_directories(userFolder());
        WriteAll(userFolder() + "log.htm", "an entry of the last run");
        writeSettings({{"clearLog", clear ? "true" : "false"}});
        ASSERT_TRUE(prepare());
        EXPECT_EQ(log().find("an entry of the last run") != std::string::npos, !clear);
    }
}

TEST_F(GameStartTest, MuiPrefixTurnsOnTheLanguageFolderOnlyWhenNotEmpty)
{
    struct Case
    {
        std::optional<std::string> prefix;
        bool enabled;
        const char* folder;
    };
    const Case cases[] = {{std::nullopt, false, ""}, {std::string(), false, ""}, {std::string("de"), true, "de/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix ? "\"" + *c.prefix + "\"" : "absent");
        // The start-up writes to this program-wide object, so it is reset to keep one row's
        // language folder from showing up in the next.
        Core::localeSettings = Core::LocaleSettings();
        writeSettings({{"muiPrefix", c.prefix}});
        ASSERT_TRUE(prepare());
        EXPECT_EQ(Core::localeSettings.isEnabled(), c.enabled);
        EXPECT_EQ(Core::localeSettings.getFolder(), c.folder);
    }
}

// The argument must be the first one and match in case. In screensaver mode the splash count
// becomes 0 whatever "numOfSplashes" says; otherwise the setting or its default of 1000 stands. So
// {"/screensaver"} with 3 gives 0, while {"--fast", "/screensaver"} with 3 keeps 3.
TEST_F(GameStartTest, SplashCountAndScreensaverModeFollowTheFirstArgumentExactly)
{
    struct Case
    {
        std::optional<std::string> splashes;
        std::vector<std::string> arguments;
        int count;
        bool screensaver;
    };
    const Case cases[] = {
        {std::nullopt, {}, 1000, false},
        {std::string("3"), {}, 3, false},
        {std::string("3"), {"/screensaver"}, 0, true},
        {std::nullopt, {"-screensaver", "more"}, 0, true},
        {std::string("3"), {"/Screensaver"}, 3, false},
        {std::string("3"), {"-SCREENSAVER"}, 3, false},
        {std::string("3"), {"--fast", "/screensaver"}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
        // Screensaver mode is kept in the game state, so a new state per row stops it from
        // carrying over.
        ScopedGameInfo fresh("");
        writeSettings({{"numOfSplashes", c.splashes}});
        ASSERT_TRUE(prepare(c.arguments));
        EXPECT_EQ(SplashCount, c.count);
        EXPECT_EQ(gameInfo->IsScreenSaver(), c.screensaver);
        EXPECT_EQ(start.fullScreen, c.screensaver) << "the saved option says windowed";
    }
}

// The mode is what follows "--mode=" in the first argument, with later arguments joined on by
// spaces. The special treatment needs the whole mode to be "particles": with "fast" added it is
// "particles fast" and the settings hold again. The settings are written as the opposite of what
// that mode forces, so the flipped values can come from the mode alone.
TEST_F(GameStartTest, TheParticlesModeLoadsNoAtlasesAndAlwaysSavesThePictureInformation)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* mode;
        bool loadAtlas;
        bool saveInfo;
    };
    const Case cases[] = {
        {{}, "", true, false},
        {{"--mode=particles"}, "particles", false, true},
        {{"--mode=particles", "fast"}, "particles fast", true, false},
        {{"-x", "--mode=particles"}, "", true, false},
    };
    for (const Case& c : cases) {
        ScopedGameInfo fresh("");
        writeSettings({{"load_atlas", "true"}, {"saveGfxFileInfo", "false"}});
        ASSERT_TRUE(prepare(c.arguments));
        EXPECT_EQ(gameInfo->GetMode(), c.mode);
        EXPECT_EQ(gameInfo->getBool("load_atlas"), c.loadAtlas) << c.mode;
        EXPECT_EQ(start.settings.saveGfxFileInfo, c.saveInfo) << c.mode;
    }
}

// Both conditions are needed: the publisher "hollenfeld" and a file fsdata/Logo.png. The logo here
// is plain text and not a picture, so its presence is what counts, not its content.
TEST_F(GameStartTest, TheFreemiumFlagNeedsItsPublisherAndItsLogo)
{
    struct Case
    {
        const char* publisher;
        bool logo;
        bool expected;
    };
    const Case cases[] = {{"hollenfeld", true, true}, {"hollenfeld", false, false}, {"velmora", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.publisher) + (c.logo ? " with logo" : " without logo"));
        // The logo of the first row would otherwise still be there for the row that expects none.
        fs::remove_all(install.file("fsdata"));
        if (c.logo) {
            fs::create_directories(install.file("fsdata"));
            WriteAll(install.file("fsdata/Logo.png"), "picture");
        }
        writeSettings({{"publisher", std::string(c.publisher)}});
        ASSERT_TRUE(prepare());
        EXPECT_EQ(gameInfo->getBool("showFreemium"), c.expected);
    }
}

// Each character of the progress string that is 1 stands for a purchase. A save marked finished
// with nineteen of them has the mark taken away at the start, while one with a purchase fewer
// keeps it.
TEST_F(GameStartTest, AFinishedGameOfNineteenPurchasesPlaysOn)
{
    struct Case
    {
        const char* progress;
        bool finishedAfter;
    };
    const Case cases[] = {{"1111111111111111111000", false}, {"1111111111111111110000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The user's saved game, of the shipped version.
        fs::create_directories(userFolder());
        {
            ScopedGameInfo saved("Ann");
            // This must equal the version of the shipped state. With any other number the start
            // would replace the save with the shipped copy, and Ann's progress would never be
            // read.
            saved.info.version = 3;
            saved.info.SetGardenProgress(c.progress);
            saved.info.setLocalBool("GameFinished", true);
            UserDataPath = userFolder();
            saved.info.Save();
        }
        ScopedGameInfo fresh("");
        writeSettings();
        ASSERT_TRUE(prepare());
        // Checked first because the flag below falls back to false: if the save had not been
        // loaded, the first row would pass without testing anything.
        ASSERT_EQ(gameInfo->getName(), "Ann");
        EXPECT_EQ(gameInfo->getLocalBool("GameFinished", false), c.finishedAfter);
    }
}

// The user's saved game as a session of the shipped version leaves it:
// Ann with 777 in money.
class SavedGameStart : public GameStartTest
{
protected:
    // The notices are one list for the whole program, so they are emptied before and after.
    // UserDataPath is set just long enough for Save() to know where to write, then cleared, so
    // that prepare() has to work it out by itself.
    void SetUp() override
    {
        GameStartTest::SetUp();
        Core::PlayerNotices::Instance().Clear();
        writeSettings();
        fs::create_directories(userFolder());
        ScopedGameInfo saved("Ann");
        saved.info.version = 3;
        // A value unlike the fallback of 0 used when reading, so 777 later proves that this save
        // was loaded.
        saved.info.setLocalInt("Cash", 777);
        UserDataPath = userFolder();
        saved.info.Save();
        valid = ReadAll(save());
        UserDataPath.clear();
    }
    void TearDown() override
    {
        Core::PlayerNotices::Instance().Clear();
        GameStartTest::TearDown();
    }
    std::string save() const { return userFolder() + "GameInfo.xml"; }
    std::string copy() const { return save() + ".damaged"; }
    std::vector<std::string> told() const { return Core::PlayerNotices::Instance().Raised(); }

    std::string valid;
};

// Every row goes through the whole start. Damage may be a cut, noise, an empty file or sound XML
// with another root; all must end the same way, with the original bytes kept aside, one notice, a
// place in the log and a playable new game. The valid save is the counter-example, with no copy
// and no notice.
TEST_F(SavedGameStart, AnUnreadableSaveIsCopiedAsideTheLogAndThePlayerToldAndANewGameBegins)
{
    // A fixed seed makes the noise the same in each run, so a failure can be repeated.
    math::SeedRandom(80);
    std::string noise;
    for (int i = 0; i < 300; ++i)
        noise += char(math::RandomBelow(256));
    struct Case
    {
        const char* name;
        std::string bytes;
        bool damaged;
    };
    const Case cases[] = {
        {"a valid save", valid, false},
        {"cut at half", valid.substr(0, valid.size() / 2), true},
        {"cut at 1 byte", valid.substr(0, 1), true},
        {"random bytes", noise, true},
        {"an empty file", "", true},
        {"valid XML of the wrong root", "<Settings path=\"data\">\n  <root/>\n</Settings>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGameInfo fresh("");
        Core::PlayerNotices::Instance().Clear();
        // A copy left by the row before would not be overwritten: the new one would go to a
        // numbered name, and the byte comparison below would read the old file.
        fs::remove(copy());
        WriteAll(save(), c.bytes);
        ASSERT_TRUE(prepare());

        if (!c.damaged) {
            EXPECT_FALSE(fs::exists(copy())) << "a save that reads is never copied";
            EXPECT_TRUE(told().empty());
            EXPECT_EQ(gameInfo->getLocalInt("Cash", 0), 777);
            continue;
        }
        ASSERT_TRUE(fs::exists(copy()));
        EXPECT_EQ(ReadAll(copy()), c.bytes) << "byte for byte";
        const std::string text = log();
        EXPECT_NE(text.find(save() + ": line "), std::string::npos) << "the file and the place: " << text;
        EXPECT_NE(text.find(", column "), std::string::npos) << text;
        ASSERT_EQ(told().size(), 1u) << "told once, though the start and the game state both read it";
        // In plain words, the files by their names in the player's folder;
        // where reading stopped is the log's.
        EXPECT_EQ(told()[0], "The saved game \"GameInfo.xml\" in your data folder is damaged and cannot be read. "
                             "A copy of it is kept as \"GameInfo.xml.damaged\" in your data folder. "
                             "A new game begins.");
        EXPECT_EQ(gameInfo->getName(), "") << "the shipped state: no player";
        EXPECT_EQ(gameInfo->getLocalInt("Cash", 0), 0);

        // The exit's save writes the new game and leaves the copy alone.
        gameInfo->AddNewPlayer("Bea");
        // Saving after the damage must work as usual: the unreadable file is replaced by one
        // holding Bea, while the kept copy still has the old bytes.
        gameInfo->Save();
        EXPECT_NE(ReadAll(save()).find("Bea"), std::string::npos);
        EXPECT_EQ(ReadAll(copy()), c.bytes);
    }
}

// Here the damage is first met by the game state rather than by the version check, and the outcome
// must be the same. The name ".damaged" is already taken, so the new copy becomes ".damaged.2",
// and the notice has to name that file.
TEST_F(SavedGameStart, WithoutAShippedStateTheGameStateKeepsTheSaveAsideAndNoCopyIsReplaced)
{
    // No version to compare with: the start leaves the user's file to the
    // game state's reading.
    WriteAll(install.file("data/GameInfo.xml"), "");
    const std::string damaged = valid.substr(0, 40);
    WriteAll(save(), damaged);
    WriteAll(copy(), "an earlier copy");
    ASSERT_TRUE(prepare());

    EXPECT_EQ(ReadAll(copy()), "an earlier copy");
    EXPECT_EQ(ReadAll(copy() + ".2"), damaged);
    ASSERT_EQ(told().size(), 1u);
    EXPECT_NE(told()[0].find("\"GameInfo.xml.damaged.2\" in your data folder"), std::string::npos) << told()[0];
    gameInfo->Save();
    EXPECT_NE(ReadAll(save()).find("<root>"), std::string::npos);
    EXPECT_EQ(ReadAll(copy() + ".2"), damaged);
}

// The user folder made read-only for the length of a scope; a test run as
// root, who may write anywhere, runs it as the user "nobody".
class ReadOnlyFolder
{
public:
    // The order matters: the write permission is taken away while the process still has its own
    // rights, because "nobody" may not change a folder that belongs to root.
    explicit ReadOnlyFolder(std::string folder_) : folder(std::move(folder_))
    {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Changing only the effective user leaves the real one as root, which is what allows the
        // destructor to switch back. For an ordinary user the first check fails and seteuid is not
        // called.
        asNobody = ::geteuid() == 0 && ::seteuid(kNobody) == 0;
    }
    // Undoes the constructor in reverse: first the user, then the permission, which needs that
    // user's rights again. A failure to switch back is reported as a test failure, since the
    // following tests would run as the wrong user.
    ~ReadOnlyFolder()
    {
        if (asNobody && ::seteuid(0) != 0)
            ADD_FAILURE() << "the test's own user is not restored";
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }
    // A copy would restore the user and the permission when it ended, while the other object still
    // counted on them.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::string folder;
    bool asNobody = false;
};

// The folder's state is noticed at the start, when nothing has been played yet. The save can still
// be read, so the game continues from it, and the failed saves that follow must neither repeat the
// notice nor touch the old file.
TEST_F(SavedGameStart, AFolderThatTakesNoSaveIsToldOnceAndTheOldSaveStaysAsItWas)
{
    {
        ReadOnlyFolder readOnly(userFolder());
        ASSERT_TRUE(prepare());
        ASSERT_EQ(told().size(), 1u) << "told at the start, before anything is lost";
        EXPECT_NE(told()[0].find("Progress cannot be saved: \"GameInfo.xml\" in your data folder cannot be written ("),
                  std::string::npos)
            << told()[0];
        EXPECT_EQ(gameInfo->getLocalInt("Cash", 0), 777) << "the game plays on with the save";

        // A session with purchases, saved as the shop and the exit save.
        for (int purchase = 1; purchase <= 3; ++purchase) {
            // The money goes 677, 577, 477 while the progress gains one 1 each time, for instance
            // two ones and eighteen zeros after the second purchase. Every save therefore has new
            // content, and an unchanged file cannot be explained by equal data.
            gameInfo->setLocalInt("Cash", 777 - 100 * purchase);
            gameInfo->SetGardenProgress(std::string(purchase, '1') + std::string(20 - purchase, '0'));
            gameInfo->Save();
        }
        EXPECT_EQ(told().size(), 1u) << "told once, not at every save";
    }
    EXPECT_EQ(ReadAll(save()), valid) << "byte for byte";
    // The trailing dot lets the save itself pass and catches names that extend it, such as a
    // half-written file or a ".damaged" copy.
    for (const auto& entry : fs::directory_iterator(userFolder()))
        EXPECT_EQ(entry.path().filename().string().find("GameInfo.xml."), std::string::npos)
            << "nothing left beside it: " << entry.path();
}

// The " CE" folder takes both a premium edition and a publisher other than "velmora". Either one
// alone, as in the second and fourth rows, gives the ordinary folder.
TEST(UserDataPathTest, TheCollectorsEditionHasAFolderOfItsOwnUnlessItsPublisherIsTheMaker)
{
    struct Case
    {
        const char* publisher;
        bool premium;
        const char* folder;
    };
    const Case cases[] = {
        {"velmora", false, "/Velmora Entertainment/Harrowmere/"},
        {"velmora", true, "/Velmora Entertainment/Harrowmere/"},
        {"wkz", true, "/Velmora Entertainment/Harrowmere CE/"},
        {"other", false, "/Velmora Entertainment/Harrowmere/"},
    };
    for (const Case& c : cases) {
        ScopedGameInfo state("");
        gameInfo->SetGlobalString("publisher", c.publisher);
        // The publisher is read from the game state, so it is set first; the premium flag is
        // passed in. Both sides use the same folder number, so the check depends on the part added
        // after it and not on the machine.
        EXPECT_EQ(GetUserDataPath(35, c.premium), Platform::SpecialFolder(35) + c.folder) << c.publisher;
    }
}

// The user's file stays only if it parses, has a GameInfo element and carries the shipped version.
// A missing version counts as 0: it differs from 3 and is replaced, but equals a shipped 0 and is
// kept. Other content under the same version is the player's progress and must survive.
TEST(UserSaveFileTest, TheUsersCopyIsReplacedWhenItDoesNotParseOrIsOfAnotherVersion)
{
    const std::string shipped = "<root><GameInfo version=\"3\" mark=\"shipped\"/></root>";
    struct Case
    {
        const char* name;
        std::optional<std::string> user;
        int shippedVersion;
        bool replaced;
    };
    const Case cases[] = {
        {"none yet", std::nullopt, 3, true},
        {"not XML", std::string("<root><GameInfo"), 3, true},
        {"older", std::string("<root><GameInfo version=\"2\"/></root>"), 3, true},
        {"same version, other content", std::string("<root><GameInfo version=\"3\" mark=\"user\"/></root>"), 3,
         false},
        {"no version", std::string("<root><GameInfo/></root>"), 3, true},
        {"no version, shipped 0", std::string("<root><GameInfo/></root>"), 0, false},
        {"no GameInfo", std::string("<root/>"), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteAll(folder.file("shipped.xml"), shipped);
        if (c.user)
            WriteAll(folder.file("user.xml"), *c.user);
        // The version is handed over separately and not taken from the shipped file, which says 3
        // in every row, including the one that passes 0.
        RefreshUserSaveFile(folder.file("shipped.xml"), c.shippedVersion, folder.file("user.xml"));
        // No user file in the table has the shipped text, so being equal to it afterwards can only
        // mean that it was replaced.
        EXPECT_EQ(ReadAll(folder.file("user.xml")) == shipped, c.replaced);
    }
}

} // namespace
