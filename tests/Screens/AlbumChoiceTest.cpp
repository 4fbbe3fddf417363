// Which photo the album page shows: each condition against the player's
// progress, the history that keeps recent photos away, the stored choice
// that is used up, the report when nothing may be shown, the developer's
// keys and settings files that lack their photos.
#include <algorithm>
#include <functional>
#include <set>

#include "AlbumTestSupport.h"
#include "Render/Texture.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

using AlbumChoice = AlbumTest;

// Eight purchases make the third garden iteration.
void ReachIteration(GameInfo& info, int iteration)
{
    // Each iteration after the first takes four more ones: none for 1, four for 2, eight for 3,
    // twelve for 4. The twenty zeros stand for purchases still open.
    info.SetGardenProgress(std::string(std::size_t(4 * (iteration - 1)), '1') + std::string(20, '0'));
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_EQ(info.getGardenIter(), iteration);
}

TEST_F(AlbumChoice, EachConditionAsksTheActivePlayersProgressAndAlbumModeTakesEveryPhoto)
{
    // The progress function is applied to a fresh game state before the photo is asked, so a row
    // lists everything the player has done.
    struct Case
    {
        const char* method;
        const char* value;
        std::function<void(GameInfo&)> progress;
        bool qualifies;
    };
    const auto nothing = [](GameInfo&) {};
    const auto albumMode = [](GameInfo& info) { info.SetLoadScreenAlbumMode(true); };
    const Case cases[] = {
        {"HISTORY", "Intro", nothing, false},
        {"HISTORY", "Intro", [](GameInfo& info) { info.SetShowHistory("Intro"); }, true},
        {"HISTORY", "Intro", [](GameInfo& info) { info.SetShowHistory("Barn"); }, false},
        {"GAME", "Ball", nothing, false},
        {"GAME", "Ball", [](GameInfo& info) { info.AddShowedGame("Ball"); }, true},
        {"ITER", "3", nothing, false},
        {"ITER", "3", [](GameInfo& info) { ReachIteration(info, 2); }, false},
        {"ITER", "3", [](GameInfo& info) { ReachIteration(info, 3); }, true},
        {"ITER", "3", [](GameInfo& info) { ReachIteration(info, 4); }, true},
        // The hall is not there to ask: no purchase has a look yet.
        {"PURCHASE", "Bench", nothing, false},
        {"TRUE", "", nothing, true},
        {"", "", nothing, true},
        {"SOMETIMES", "Bench", nothing, true},
        {"history", "Intro", nothing, true}, // methods are compared exactly
        {"HISTORY", "Intro", albumMode, true},
        {"ITER", "3", albumMode, true},
        {"PURCHASE", "Bench", albumMode, true},
    };
    for (const Case& c : cases) {
        // A new state for each row; otherwise the "Intro" told in one row would let later rows
        // qualify.
        ScopedGameInfo state;
        c.progress(state.info);
        // Photo() leaves out empty attributes, so the row with two empty strings tests a "Foto"
        // that has neither method nor value.
        XmlText xml(Photo("PhotoA", c.method, c.value));
        AlbumPhoto photo(xml.root());
        EXPECT_EQ(photo.Qualifies(), c.qualifies) << c.method << " " << c.value;
    }
}

TEST_F(AlbumChoice, APhotoReadsItsPictureCaptionsAndCondition)
{
    XmlText xml(Photo("PhotoB", "ITER", "2", Caption("A10", "A20", "A30") + Caption("", "A40")));
    AlbumPhoto photo(xml.root());
    EXPECT_EQ(photo.texture, Core::ResourceManagerImpl::Instance().GetTexture("PhotoB"));
    EXPECT_EQ(photo.method, "ITER");
    EXPECT_EQ(photo.value, "2");
    ASSERT_EQ(photo.captions.size(), 2u);
    // Thirty glyphs of 8 pixels make 240.
    EXPECT_EQ(photo.captions[0].lines[2].getSize().x, 240);
    // Only the middle text id was written, so the caption keeps three slots and marks which of
    // them are filled.
    EXPECT_EQ(photo.captions[1].present, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(photo.captions[1].lines[1].getSize().x, 320);

    XmlText bare(Photo("PhotoB"));
    AlbumPhoto plain(bare.root());
    EXPECT_EQ(plain.method, "TRUE");
    EXPECT_EQ(plain.value, "");
    EXPECT_TRUE(plain.captions.empty());
    EXPECT_EQ(plain.caption, 0);
}

TEST_F(AlbumChoice, ThreePhotosComeInTurnAndTheFourthChoiceForgetsTheTwoOldest)
{
    WriteAlbum(Photo("PhotoA") + Photo("PhotoB") + Photo("PhotoC"));
    // The choice is random, so a single seed could pass by luck; the rule has to hold for all
    // twenty.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        math::SeedRandom(seed);
        LoadScreenAlbumWidget album("LoadScreenAlbum");
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) {
            album.AcceptMessage(Message("OnPushLayer"));
            order.push_back(album.current);
            EXPECT_EQ(album.photoTexture, album.photos[std::size_t(album.current)].texture);
        }
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 3u) << "seed " << seed;
        EXPECT_EQ(album.shown, order);

        album.AcceptMessage(Message("OnPushLayer"));
        // With all three in the history nothing is left to draw, so the two oldest are dropped and
        // one of them is taken. After the order 2, 0, 1 the next is 2 or 0, never 1, and the
        // history becomes 1 followed by the new photo.
        EXPECT_TRUE(album.current == order[0] || album.current == order[1]) << "seed " << seed;
        EXPECT_EQ(album.shown, (std::vector<int>{order[2], album.current}));
    }
    EXPECT_EQ(logged().find("NextFoto"), std::string::npos);
}

TEST_F(AlbumChoice, OnlyQualifyingPhotosAreDrawnAndTheHistoryKeepsThemApart)
{
    // The story photo joins once its story was told.
    WriteAlbum(Photo("PhotoA") + Photo("PhotoB", "HISTORY", "Intro") + Photo("PhotoC", "PURCHASE", "Bench"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    // Only the first photo qualifies, so from the second round on it is already in the history. It
    // must be shown again rather than reported as an error.
    for (int i = 0; i < 4; ++i) {
        album.ChoosePhoto();
        EXPECT_EQ(album.current, 0);
    }
    info().SetShowHistory("Intro");
    album.ChoosePhoto();
    EXPECT_EQ(album.current, 1) << "the other one was shown last";
    album.ChoosePhoto();
    EXPECT_EQ(album.shown, std::vector<int>{album.current}) << "both were shown: the history starts over";
    EXPECT_EQ(logged().find("NextFoto"), std::string::npos);
}

TEST_F(AlbumChoice, AStoredPhotoStartsTheHistoryAfreshAndTheStoredValuesAreUsedUp)
{
    WriteAlbum(Photo("PhotoA") + Photo("PhotoB") + Photo("PhotoC"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    album.ChoosePhoto();
    album.ChoosePhoto();
    ASSERT_EQ(album.shown.size(), 2u);

    // The stored values move up one place with each choice: 1 is used up, 2 takes its place, and
    // -1 then marks the next one as empty.
    info().setLocalInt("CurrentAlbumPhoto", 1);
    info().setLocalInt("NextAlbumPhoto", 2);
    info().setLocalString("LastBuying", "Bench");
    album.ChoosePhoto();
    EXPECT_EQ(album.shown, std::vector<int>{album.current}) << "the history began again with this photo";
    EXPECT_EQ(info().getLocalInt("CurrentAlbumPhoto", -1), 2);
    EXPECT_EQ(info().getLocalInt("NextAlbumPhoto", -1), -1);
    // The default "?" differs from the expected text, so this passes only if the value is stored
    // as empty and not merely missing.
    EXPECT_EQ(info().getLocalString("LastBuying", "?"), "");

    // The next photo taken its turn, the stored choice is empty again.
    album.ChoosePhoto();
    EXPECT_EQ(album.shown, std::vector<int>{album.current});
    // Here the default is 0, so -1 must really have been stored.
    EXPECT_EQ(info().getLocalInt("CurrentAlbumPhoto", 0), -1);
    // With both stored numbers at -1 this is an ordinary draw again, which adds to the history
    // instead of restarting it.
    album.ChoosePhoto();
    EXPECT_EQ(album.shown.size(), 2u);
}

TEST_F(AlbumChoice, WithNoPhotoAllowedTheChoiceIsReportedAndThePageKeepsItsPhoto)
{
    WriteAlbum(Photo("PhotoA", "HISTORY", "Intro") + Photo("PhotoB", "GAME", "Ball"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    // Album mode lets both photos qualify without any progress, which gives the page a photo to
    // keep once the mode is off.
    info().SetLoadScreenAlbumMode(true);
    album.ChoosePhoto();
    const int kept = album.current;
    Render::Texture* picture = album.photoTexture;
    ASSERT_EQ(picture, album.photos[std::size_t(kept)].texture);

    // The history is given up first; with nothing left the choice is reported.
    info().SetLoadScreenAlbumMode(false);
    album.AcceptMessage(Message("OnPushLayer"));
    EXPECT_EQ(album.current, kept);
    EXPECT_EQ(album.photoTexture, picture);
    // The history stays empty after the failed choice; the photo still on the page is not put back
    // into it.
    EXPECT_TRUE(album.shown.empty());
    const std::string log = logged();
    EXPECT_EQ(GlobalLogCapture::count(log, "NextFoto error!: Assertion failed"), 1u) << log;
    EXPECT_NE(log.find(".\\src\\LoadScreenAlbumWidget, line 610"), std::string::npos) << log;
    EXPECT_EQ(info().getLocalInt("NumOfAssert", 0), 1);
}

TEST_F(AlbumChoice, DeveloperKeysLeafThroughThePhotosAndTheirCaptions)
{
    WriteAlbum(Photo("PhotoA") + Photo("PhotoB", "", "", Caption("A10") + Caption("A20") + Caption("A30")) +
               Photo("PhotoC"));
    // The key code travels as decimal text in the message's data, minus sign included.
    const auto key = [](LoadScreenAlbumWidget& album, int code) {
        album.AcceptMessage(Message("KeyPress", std::to_string(code)));
    };
    {
        LoadScreenAlbumWidget album("LoadScreenAlbum");
        key(album, -33);
        key(album, 110);
        EXPECT_EQ(album.current, 0) << "outside developer mode the keys do nothing";
        EXPECT_TRUE(album.shown.empty());
    }
    info().setBool("DevMode", true);
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    struct Step
    {
        int key;
        int current;
    };
    // From photo 0, -34 steps back and wraps to 2, then 1; -33 steps forward to 2, wraps to 0 and
    // ends on 1. That is the photo with three captions, which the caption keys below need as the
    // current one.
    for (Step step : {Step{-34, 2}, Step{-34, 1}, Step{-33, 2}, Step{-33, 0}, Step{-33, 1}}) {
        key(album, step.key);
        EXPECT_EQ(album.current, step.current) << step.key;
        EXPECT_EQ(album.photoTexture, album.photos[std::size_t(step.current)].texture);
    }
    EXPECT_TRUE(album.shown.empty()) << "leafing through is not a choice";

    AlbumPhoto& photo = album.photos[1];
    // Set to a known start, so the steps can be followed: 45 goes back from 0 to 2 and 1, 43
    // forward to 2, 0 and 1.
    photo.caption = 0;
    for (auto [code, caption] : {std::pair{45, 2}, {45, 1}, {43, 2}, {43, 0}, {43, 1}}) {
        key(album, code);
        EXPECT_EQ(photo.caption, caption) << code;
    }

    key(album, 110);
    key(album, 78);
    // Leafing left the history empty, so the two entries come from these two keys alone.
    EXPECT_EQ(album.shown.size(), 2u) << "n and N draw a photo as the push does";
}

TEST_F(AlbumChoice, ASettingsFileWithoutPhotosIsLoggedAndTheAlbumShowsNone)
{
    struct Case
    {
        const char* content; // null: no file
        const char* logged;
    };
    // The rows fail one stage later each time: no file, broken XML, no photo list, a list without
    // photos. The broken text is 24 characters long, so its end is reported at column 25.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"<LoadScreenAlbum><Fotos>", ": line 1, column 25: unexpected end of data"},
        {"<LoadScreenAlbum/>", "has no \"Fotos\""},
        {"<LoadScreenAlbum><Fotos><Border texID=\"AlbumFrame\"/></Fotos></LoadScreenAlbum>", "has no \"Foto\""},
    };
    for (const Case& c : cases) {
        // Removes the file of the row before, so that a null content really means no file.
        std::filesystem::remove(folder->file(LoadScreenAlbumWidget::kSettingsFile));
        if (c.content)
            WriteAll(folder->file(LoadScreenAlbumWidget::kSettingsFile), c.content);
        // Created before the album, because the constructor reads the settings and logs what is
        // wrong with them.
        GlobalLogCapture capture;
        LoadScreenAlbumWidget album("LoadScreenAlbum");
        EXPECT_TRUE(album.photos.empty());
        EXPECT_EQ(album.photoTexture, nullptr);
        album.AcceptMessage(Message("OnPushLayer"));
        // The keys work only in developer mode. It is switched on here so that leafing and caption
        // keys meet an empty photo list, and off again below because the game state outlives the
        // row.
        info().setBool("DevMode", true);
        album.AcceptMessage(Message("KeyPress", "-33"));
        album.AcceptMessage(Message("KeyPress", "43"));
        info().setBool("DevMode", false);
        drawOnly(album);
        EXPECT_TRUE(at(50, 50, kPage)) << "the page itself is drawn";
        // With a photo this point would be covered, as photos take 40 x 30 pixels from (237, 277).
        EXPECT_TRUE(at(250, 290, {0, 0, 0})) << "but no photo";
        const std::string log = capture.logged();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("NextFoto error!"), std::string::npos) << "nothing to choose from";
    }

    // The empty second argument leaves out the frame. Unlike a missing photo list this costs only
    // the border texture, and the lack is logged.
    WriteAlbum(Photo("PhotoA"), "");
    GlobalLogCapture capture;
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    EXPECT_EQ(album.borderTexture, nullptr);
    EXPECT_NE(capture.logged().find("has no \"Border\""), std::string::npos);
}

} // namespace
