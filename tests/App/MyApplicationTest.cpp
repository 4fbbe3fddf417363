// The game application's own operations on the headless device: the
// window-mode switch, a cut-scene paused with the window, the "PAUSED" veil,
// the developer overlay, the type table and the saves at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "App/GameTypeCreators.h"
#include "App/MyApplication.h"
#include "Core/ControllerFactory.h"
#include "Core/ControllerManager.h"
#include "Core/IController.h"
#include "Core/LuaHost.h"
#include "Core/GlobalLogCapture.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "Platform/Keys.h"
#include "GUI/Button.h"
#include "Garden/Garden.h"
#include "Garden/GardenFade.h"
#include "GUI/CheckButton.h"
#include "GUI/TextList.h"
#include "GameFixture.h"
#include "Interface/CaptionDialogNew.h"
#include "Interface/ChickenPanel.h"
#include "Interface/EggButton.h"
#include "Interface/EndMoviePlayerWidget.h"
#include "Interface/SolidRect.h"
#include "Menus/MenuInGamePanel.h"
#include "Menus/OldButton.h"
#include "Render/Font.h"
#include "Screens/LoadScreenAlbumWidget.h"
#include "Screens/MyFader.h"
#include "Support/HeadlessDevice.h"
#include "Support/PlatformEvents.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"

namespace {

// Glyphs of the overlay and the veil, each a solid 8 x 8 block.
const char* const kGlyphs = "PAUSEDfpsme0123456789";

// The shared device, the game's application (its picture lists not written
// at the end), a game state with a player and a user folder of the test's
// own, and the fonts "BigMoney" and "arial" made of blocks.
class GameApplication : public DeviceTest
{
protected:
    // The font check lets a repeated suite set-up skip the work once the fonts are registered. The
    // folder is static, so the picture and the description stay on disk for as long as the fonts
    // may want them, not just until this function returns.
    static void SetUpTestSuite()
    {
        // Writing the block picture needs the device, so a failed base set-up has to end this one
        // here.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        if (Render::IsFontLoaded("BigMoney"))
            return;
        static TempFolder folder;
        WritePicture(*dev, folder.file("block.png"), 8, 8, [](int, int) { return 0xFFFFFFFFu; });
        // A text font description in the BMFont layout. The character count is taken from kGlyphs,
        // 21 here, and has to agree with the number of char lines added below.
        std::string fnt = "info face=\"block\"\n"
                          "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1 packed=0\n"
                          "page id=0 file=\"block.png\"\n"
                          "chars count=" + std::to_string(std::strlen(kGlyphs)) + "\n";
        // Each glyph is listed by its character code, 'P' as 80 for instance, and all of them
        // share the one 8 x 8 picture. A glyph therefore lights exactly 64 pixels and moves the
        // pen by 8, which is what the pixel counts and columns in the tests are worked out from. A
        // character needed by a new test must be added to kGlyphs first.
        for (const char* c = kGlyphs; *c; ++c)
            fnt += "char id=" + std::to_string(int(*c)) +
                   " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=0\n";
        WriteAll(folder.file("block.fnt"), fnt);
        for (const char* name : {"BigMoney", "arial"}) {
            Render::FontLoadRecord record;
            record.name = name;
            // The path goes in without an extension, although the file written above is block.fnt.
            Render::Font::LoadFnt(record, folder.file("block"), true, 0);
            Render::RegisterFont(record);
        }
    }
    // The queue is emptied after the application is built, so a test that looks at the first
    // message sees only what its own calls have sent.
    void SetUp() override
    {
        DeviceTest::SetUp();
        beginFrame();
        app = std::make_unique<MyApplication>(nullptr, 1, false);
        app->saveFileInfo = false;
        Core::messageManager.ClearAll();
    }
    // The application goes first, while the layers, the screen and the user folder still exist,
    // because its destructor saves the game state. The texts are cleared so that "PAUSED" loaded
    // by one test is not found by the next.
    void TearDown() override
    {
        app.reset();
        Core::screen.reset();
        Core::guiManager.clear();
        Core::messageManager.ClearAll();
        Core::ResourceManagerImpl::Instance().ClearTexts();
        DeviceTest::TearDown();
    }

    // Builds a one-entry text table in spreadsheet form: a heading row with id, markup and
    // English, then the row "PAUSED" with an empty markup cell. A failed load is recorded as a
    // fatal failure, but the assertion returns only from this helper, not from the test that
    // called it.
    void loadPausedText() const
    {
        WriteAll(user.file("texts.xml"),
                 "<Workbook><Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell>"
                 "<Cell><Data>English</Data></Cell></Row><Row><Cell><Data>PAUSED</Data></Cell><Cell/>"
                 "<Cell><Data>PAUSED</Data></Cell></Row></Table></Worksheet></Workbook>");
        ASSERT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml(user.file("texts.xml"), false));
    }
    // Pixels of the rectangle (y from the bottom) whose red is above 200.
    int litIn(int x0, int y0, int x1, int y1) const
    {
        // Both corners are included, so 480 to 543 is 64 columns. The threshold of 200 counts
        // white glyph blocks and leaves out the grey of about 80 that the veil makes of a white
        // screen.
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pixel(x, y).r > 200)
                    ++n;
        return n;
    }
    // The last column of the rectangle with a lit pixel; -1 for none.
    int lastLitColumn(int x0, int y0, int x1, int y1) const
    {
        // Goes from the right edge leftwards, so the first lit pixel met is already in the last
        // lit column.
        for (int x = x1; x >= x0; --x)
            for (int y = y0; y <= y1; ++y)
                if (pixel(x, y).r > 200)
                    return x;
        return -1;
    }

    // Members are destroyed in reverse order, so the application stands last: it uses the game
    // state and writes into the folder when it ends.
    UserFolder user;
    ScopedGameInfo state;
    std::unique_ptr<MyApplication> app;
};

// The switch has three outcomes: it always acts on the option or on the queue, and tells the check
// box only when the shop layer is there. In screensaver mode the option stays as it was and a
// "CloseWindow" message is sent instead.
TEST_F(GameApplication, TheWindowModeSwitchSetsTheOptionAndItsCheckBoxOrEndsTheScreensaver)
{
    struct Case
    {
        const char* name;
        bool screensaver;
        bool shop;
        bool toFullScreen;
        bool option;
        std::vector<std::string> boxMessages;
    };
    // The options layer with its box is registered in every case, so the empty list of "without
    // the shop" comes from the missing shop layer and not from a missing box. The screensaver case
    // does have the shop, so there it is the mode alone that keeps the box silent.
    const Case cases[] = {
        {"to full screen", false, true, true, true, {"SetState/1"}},
        {"to windowed", false, true, false, false, {"SetState/0"}},
        {"without the shop", false, false, true, true, {}},
        {"screensaver", true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::guiManager.clear();
        Core::messageManager.ClearAll();
        if (c.shop)
            RegisterRecordingLayer("Shop", "Shop");
        RecordingWidget* box = RegisterRecordingLayer("Options", "Fullscreen");
        // The option starts off in each case. "to windowed" therefore leaves it unchanged, and the
        // box's "SetState/0" is what shows that the switch went through.
        gameInfo->setBool("FullScreen", false);
        gameInfo->SetScreenSaverMode(c.screensaver);
        GlobalLogCapture log;

        app->SetFullScreen(c.toFullScreen);
        EXPECT_EQ(gameInfo->isFullScreen(), c.option);
        EXPECT_EQ(box->accepted, c.boxMessages);
        // The queue is asked first, so nothing is popped from an empty one. Only the first message
        // is looked at, which is enough because the queue was cleared at the start of the case.
        const bool closes = Core::messageManager.hasMessages() && Core::messageManager.popMessage().is("CloseWindow");
        EXPECT_EQ(closes, c.screensaver);
        EXPECT_EQ(log.logged().find("alt+enter") != std::string::npos, c.screensaver);
    }
}

// The argument of OnActivate is true when the window is being left, as isInactive shows
// afterwards. Reading it as "active" would turn the two expected messages round.
TEST_F(GameApplication, LeavingTheWindowPausesARunningCutSceneAndComingBackResumesIt)
{
    {
        GlobalLogCapture log;
        app->OnActivate(true);
        app->OnActivate(false);
        EXPECT_EQ(log.logged().find("MoviePlayer"), std::string::npos) << "no movie layer, nothing asked";
    }
    // From here on the layer exists, and the same two calls must reach its widget. The exact list
    // also shows that neither message is sent twice and that the earlier calls were not kept for
    // later.
    RecordingWidget* movie = RegisterRecordingLayer("MoviePlayer", "MoviePlayerWidget");
    app->OnActivate(true);
    EXPECT_TRUE(app->isInactive());
    app->OnActivate(false);
    EXPECT_FALSE(app->isInactive());
    EXPECT_EQ(movie->accepted, (std::vector<std::string>{"Pause", "Unpause"}));
}

TEST_F(GameApplication, ThePausedVeilDarkensTheScreenAndWritesPausedInItsMiddle)
{
    // The case without the text has to come first, since the loaded table stays until TearDown.
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "with the text" : "without the text");
        if (text)
            loadPausedText();
        GlobalLogCapture log;
        // Both cases start from a plain white screen, otherwise the second veil would darken what
        // the first had already darkened.
        beginFrame();
        fillScreen(0xFFFFFFFF);
        app->DrawPaused();
        // White under black at 175 of 255.
        EXPECT_TRUE(near(pixel(40, 40), {80, 80, 80}, 4)) << pixel(40, 40);
        EXPECT_TRUE(near(pixel(1000, 700), {80, 80, 80}, 4));
        // "PAUSED", six blocks of 8, centred on the middle of the screen.
        EXPECT_EQ(litIn(480, 380, 543, 395), text ? 6 * 64 : 0);
        // The word is 6 * 8 = 48 wide; centred on 512 it runs from column 488 to 535. Its 8 rows
        // around the middle at 384 may start a little lower, so this looks only at the upper ones.
        EXPECT_EQ(lastLitColumn(480, 384, 543, 391), text ? 535 : -1);
        EXPECT_EQ(log.logged().find("Not found text: PAUSED") != std::string::npos, !text);
    }
}

// The rows are given by their lowest pixel, counted from the bottom of a 768 high screen. With 8
// pixel glyphs "fps" fills rows 750 to 757 and "mem" rows 735 to 742.
TEST_F(GameApplication, TheDeveloperOverlayShowsOnlyInDeveloperModeAtTheRightEdge)
{
    for (const bool devMode : {false, true}) {
        SCOPED_TRACE(devMode ? "developer mode" : "player mode");
        gameInfo->setBool("DevMode", devMode);
        beginFrame();
        clear();
        app->DrawDevInfo();
        const int fpsRow = 750, memRow = 735;
        // The whole screen is searched, so outside developer mode not a single lit pixel may
        // appear anywhere.
        EXPECT_EQ(litIn(0, 0, 1023, 767) > 0, devMode);
        if (!devMode)
            continue;
        // "fps" above "mem", both ending where the overlay is right-aligned.
        EXPECT_EQ(lastLitColumn(800, fpsRow, 1023, fpsRow + 7), 1009);
        // Both lines end in column 1009 whatever the number of digits, which is how right
        // alignment shows: the text stops at 1010, 14 pixels short of the screen's edge.
        EXPECT_EQ(lastLitColumn(800, memRow, 1023, memRow + 7), 1009);
        // Nothing may be lit above row 757 or below row 735, so the overlay is these two lines and
        // no more. The next check takes the gap between them, rows 743 to 749.
        EXPECT_EQ(litIn(0, fpsRow + 8, 1023, 767) + litIn(0, 0, 1023, memRow - 1), 0);
        EXPECT_EQ(litIn(0, memRow + 8, 1023, fpsRow - 1), 0) << "two lines apart";
    }
}

TEST_F(GameApplication, TheTypeTableEndsWithTheEnginesWordsWhichKeepTheirClasses)
{
    // The table is emptied first, so the words found below come from this registration and not
    // from an earlier test.
    WidgetFactory::clear();
    app->RegisterTypes();
    for (const char* word : {"Button", "OldButton", "EditBox", "ListBox", "CheckBox", "Panel", "Slider", "Text",
                             "LayeredAnimation", "RoundButton", "SolidRect", "VideoWidget", "MoviePlayerWidget",
                             "TimeFactorWidget", "ProgressBar", "DelegateWidget", "StretchBoxPanel"})
        EXPECT_TRUE(WidgetFactory::isRegistered(word)) << word;

    // A second registration changes nothing: every word keeps its creator.
    app->RegisterTypes();
    struct Case
    {
        const char* element;
        bool (*isEngineClass)(GUI::Widget*);
    };
    // The words and the class names do not match one to one: "OldButton" makes the engine's
    // GUI::Button, "CheckBox" a CheckButton and "ListBox" a TextList. The game's own class called
    // OldButton has the word "OldOldButton", tested further down.
    const Case cases[] = {
        {"<OldButton name=\"b\"/>", [](GUI::Widget* w) { return dynamic_cast<GUI::Button*>(w) != nullptr; }},
        {"<CheckBox name=\"c\"/>", [](GUI::Widget* w) { return dynamic_cast<GUI::CheckButton*>(w) != nullptr; }},
        {"<ListBox name=\"l\"/>", [](GUI::Widget* w) { return dynamic_cast<GUI::TextList*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        // rapidxml parses in place: it writes into the buffer and its nodes point into it. The
        // literal is therefore copied into a string that is declared before the document and
        // outlives it.
        std::string text = c.element;
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(document.first_node()));
        // A null widget fails the check here instead of being passed to the cast.
        EXPECT_TRUE(widget && c.isEngineClass(widget.get())) << c.element;
    }
    WidgetFactory::clear();
}

// Counts its allocations and frees, and throws from its constructor once a
// member has been built.
struct ThrowingController : IController
{
    // Its destructor runs only if the member had been built, so the count tells whether the
    // unwinding of a failed constructor reached it.
    struct Part
    {
        ~Part() { ++destroyed; }
    };
    // The body runs after the members are built, so by the time of the throw there is both a
    // finished part and allocated memory to give back.
    explicit ThrowingController(VariableSet&) { throw std::runtime_error("cannot start"); }
    void Update(float) override {}
    bool isFinished() override { return true; }
    // A new expression whose constructor throws calls the matching operator delete of the class by
    // itself. Having the pair here lets the test count both halves; the global operators do the
    // real work, and the leading colons keep the call from coming back to this function.
    static void* operator new(std::size_t size)
    {
        ++allocated;
        return ::operator new(size);
    }
    static void operator delete(void* p)
    {
        ++freed;
        ::operator delete(p);
    }

    Part part;
    static int allocated, freed, destroyed;
};
int ThrowingController::allocated = 0, ThrowingController::freed = 0, ThrowingController::destroyed = 0;

TEST_F(GameApplication, TheGamesWordsMakeItsClassesNamedByTheElementAndAnAbsentNameIsEmpty)
{
    WidgetFactory::clear();
    app->RegisterTypes();
    struct Case
    {
        const char* element;
        const char* name;
        bool (*isGameClass)(GUI::Widget*);
    };
    // The plain "CaptionDialog" case also rules out CaptionDialogNew, so the two words cannot be
    // exchanged unnoticed. The second MyFader has no name attribute and must come out with an
    // empty name. The end movie's element carries a Video child, the only case here with content
    // of its own.
    const Case cases[] = {
        {"<SolidRect name=\"veil\"/>", "veil", [](GUI::Widget* w) { return dynamic_cast<SolidRect*>(w) != nullptr; }},
        {"<MyFader name=\"MyBlackScreen\"/>", "MyBlackScreen",
         [](GUI::Widget* w) { return dynamic_cast<MyFader*>(w) != nullptr; }},
        {"<MyFader/>", "", [](GUI::Widget* w) { return dynamic_cast<MyFader*>(w) != nullptr; }},
        {"<CaptionDialog name=\"sign\"/>", "sign",
         [](GUI::Widget* w) { return dynamic_cast<CaptionDialog*>(w) && !dynamic_cast<CaptionDialogNew*>(w); }},
        {"<CaptionDialogNew name=\"sign\"/>", "sign",
         [](GUI::Widget* w) { return dynamic_cast<CaptionDialogNew*>(w) != nullptr; }},
        {"<ChickenPanel name=\"hens\"/>", "hens", [](GUI::Widget* w) { return dynamic_cast<ChickenPanel*>(w) != nullptr; }},
        {"<EggButton name=\"egg\"/>", "egg", [](GUI::Widget* w) { return dynamic_cast<EggButton*>(w) != nullptr; }},
        {"<OldOldButton name=\"go\"/>", "go", [](GUI::Widget* w) { return dynamic_cast<OldButton*>(w) != nullptr; }},
        {"<MenuInGamePanel name=\"board\"/>", "board",
         [](GUI::Widget* w) { return dynamic_cast<MenuInGamePanel*>(w) != nullptr; }},
        {"<EndMoviePlayerWidget name=\"end\"><Video file=\"end.ogv\"/></EndMoviePlayerWidget>", "end",
         [](GUI::Widget* w) { return dynamic_cast<EndMoviePlayerWidget*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::string text = c.element;
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(document.first_node()));
        // Fatal, because the next checks look into the widget.
        ASSERT_TRUE(widget) << c.element;
        EXPECT_TRUE(c.isGameClass(widget.get())) << c.element;
        EXPECT_EQ(widget->name, c.name) << c.element;
    }
    WidgetFactory::clear();
}

TEST_F(GameApplication, ScriptsMakeTransitionsByTheirExactWordAndAFailedOneIsAScriptErrorThatLeavesNothing)
{
    EnsureGameScripting();
    SetGameScriptGlobals(Core::MainLuaState);
    // The test's own thread is declared the main one before the script starts a transition on the
    // screen.
    Core::screen.setMainThread(std::this_thread::get_id());
    Core::controllerFactory.clear();
    app->RegisterTypes();
    for (const char* word : {"Fader", "Flyer", "CrossFade", "MultCrossFade", "FadeBlock", "VevezCrossFade"})
        EXPECT_TRUE(Core::controllerFactory.isRegistered(word)) << word;
    // Registered with the same creator template as a game controller would use, so the throw goes
    // through the path that scripts take for the real transitions.
    Core::controllerFactory.Register("Throwing", &CreateGameController<ThrowingController>);

    // The layer and the widget carry the names the cross-fade looks for. The widget also serves as
    // the "Widget" parameter of the Fader below.
    auto* cross = new Layer("MyCross");
    cross->addWidget(new MyFader("MyBlackScreen"));
    Core::guiManager.addLayer(cross);
    // Four creations are tried: "CrossFade" succeeds and is handed to the kernel, the lower-case
    // word gives nil without an error, "Fader" gets a widget but no "To", and "Throwing" fails in
    // its constructor. The last two run inside pcall, so a C++ exception must arrive as a Lua
    // error the script can catch, with its text kept.
    Core::DoString(R"(
        local p = VariableSet()
        local made = controlFactory:Create("CrossFade", p)
        madeCrossFade = made ~= nil
        if made then kernel:addController(made) end
        lowerCaseIsNil = controlFactory:Create("crossfade", p) == nil
        local q = VariableSet()
        q:setWidget("Widget", GUI:getLayer("MyCross"):getWidget("MyBlackScreen"))
        local ok, err = pcall(function() return controlFactory:Create("Fader", q) end)
        faderFailed = not ok
        faderError = tostring(err)
        throwingFailed = not pcall(function() return controlFactory:Create("Throwing", p) end)
    )");
    EXPECT_TRUE(LuaGlobal<bool>("madeCrossFade"));
    EXPECT_TRUE(LuaGlobal<bool>("lowerCaseIsNil"));
    EXPECT_TRUE(LuaGlobal<bool>("faderFailed"));
    EXPECT_NE(LuaGlobal<std::string>("faderError").find("no \"To\" among its parameters"), std::string::npos)
        << LuaGlobal<std::string>("faderError");
    EXPECT_TRUE(LuaGlobal<bool>("throwingFailed"));
    // One allocation, one release and one destroyed member: the failed controller leaves nothing
    // behind.
    EXPECT_EQ(ThrowingController::allocated, 1);
    EXPECT_EQ(ThrowingController::freed, 1);
    EXPECT_EQ(ThrowingController::destroyed, 1);

    // Only the cross-fade was added. Neither of the failed ones may have got into the list on the
    // way.
    ASSERT_EQ(Core::controllerManager.addedControllers().size(), 1u);
    EXPECT_EQ(Core::screen.getMainLayerName(), "MyCross") << "the cross-fade made by the script has begun";
    // The transition goes while its layer still exists, since the layers are cleared only in
    // TearDown. Emptying the factory also removes the "Throwing" word.
    Core::controllerManager.clear();
    Core::controllerFactory.clear();
}

TEST_F(GameApplication, TheDemosTransitionLayersHoldWhatTheTransitionsLookFor)
{
    WidgetFactory::clear();
    app->RegisterTypes();
    EnsureGameScripting();
    SetGameScriptGlobals(Core::MainLuaState);
    GlobalLogCapture log;
    // The data files are named relative to the data folder, so the working directory is changed
    // for the loading. It is put back before the first fatal check, which could otherwise leave
    // the test with the wrong directory for those after it.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    // The album's captions are texts of the game's table, read at the start.
    Core::DoString("LoadResource('Fonts.xml') LoadText('text/Texts.xml')");
    Core::guiManager.LoadLayers("layers\\Transitions.xml");
    // The movie cross-fade's layer is the video scene's own, with its texts
    // and pictures.
    Core::DoString("LoadResource('MenuResources.xml') LoadText('text/Menus.xml')");
    Core::guiManager.LoadLayers("MoviePlayer_GUI.xml");
    std::filesystem::current_path(saved);

    for (const char* name : {"MyCross", "MyTransperentLayer", "MoviePlayer", "LoadScreenAlbum"})
        ASSERT_TRUE(Core::guiManager.hasLayer(name)) << name;
    EXPECT_NE(dynamic_cast<MyFader*>(Core::guiManager.getLayer("MyCross")->getWidget("MyBlackScreen")), nullptr);
    EXPECT_NE(Core::guiManager.getLayer("MoviePlayer")->getWidget("MoviePlayerWidget"), nullptr);
    // The cast gives null for a widget of another class as well as for a missing one, so the check
    // below covers both.
    const auto* album =
        dynamic_cast<LoadScreenAlbumWidget*>(Core::guiManager.getLayer("LoadScreenAlbum")->getWidget("Album"));
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->photos.size(), 4u) << "the album's photos are read with the layer";
    EXPECT_TRUE(Core::ResourceManagerImpl::Instance().HasTexture("FaderShade"));
    // Asking for the type gives false for a function that is not there, where calling it would
    // raise a script error.
    Core::DoString("demoScripts = type(ResetFadeScreens) == 'function' and type(AlbumHandler) == 'function'");
    EXPECT_TRUE(LuaGlobal<bool>("demoScripts"));
    // The capture was begun before the first file was read, so this covers the whole loading.
    EXPECT_EQ(log.logged().find("ERROR"), std::string::npos) << log.logged();
    WidgetFactory::clear();
}

TEST_F(GameApplication, TheDemoGardenLayerMakesTheGardenWhichLoadsTheDemoScene)
{
    WidgetFactory::clear();
    app->RegisterTypes();
    EnsureGameScripting();
    SetGameScriptGlobals(Core::MainLuaState);
    GlobalLogCapture log;
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    // What the preload reads for the garden's people too, and their
    // scripts, which their messages reach.
    Core::DoString("LoadResource('Resources.xml') LoadResource('PeopleResources.xml') "
                   "LoadResource('LindaResources.xml') LoadResource('TomResources.xml') "
                   "LoadResource('DogResources.xml') LoadResource('FarmAnimalResources.xml') "
                   "LoadText('text/People.xml')");
    Core::Include("Radur.lua");
    Core::Include("Linda.lua");
    Core::Include("Tom.lua");
    Core::Include("Person_Logic.lua");
    Core::guiManager.LoadLayers("layers\\Garden.xml");
    ASSERT_TRUE(Core::guiManager.hasLayer("Garden"));
    Core::screen.pushLayer("Garden");
    Garden* garden = dynamic_cast<Garden*>(Core::guiManager.getLayer("Garden")->getWidget("Garden"));
    ASSERT_NE(garden, nullptr);
    // The global pointer is set by making the garden and, as the end of the test shows, is null
    // again once the layers are cleared.
    EXPECT_EQ(gardenInstance, garden);
    EXPECT_FALSE(garden->sounds.entries.empty()) << "the sounds come with the garden";
    EXPECT_TRUE(garden->objects.empty()) << "the scene waits for its message";

    // The green cover comes first; the scene loads under it.
    Core::DoString("ShowGarden()");
    EXPECT_EQ(GardenFade::phase, GardenFade::kInit);
    EXPECT_EQ(Core::controllerManager.addedControllers().size(), 1u) << "its wipe";
    // The wipe is dropped without being run, and the scene is then loaded by a direct call. The
    // check after it shows that ShowGarden alone has put nothing in the garden.
    Core::controllerManager.clear();
    EXPECT_TRUE(garden->objects.empty());
    // The scene's files are found relative to the data folder too, so the directory is restored
    // only after this call.
    Core::DoString("LoadGardenScene()");
    std::filesystem::current_path(saved);
    // Fatal, because the samples below index the list up to 19.
    ASSERT_EQ(garden->purchases.size(), 20u);
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{
             {4, "Kennel"}, {9, "Bench"}, {11, "Coop"}, {13, "Sprinkler"}, {19, "Phone"}})
        EXPECT_EQ(garden->purchases[index].name, name) << index;
    // Every object a purchase shows is in the scene.
    for (const Purchase& purchase : garden->purchases)
        for (const auto& shown : purchase.variants)
            for (const std::string& name : shown)
                EXPECT_EQ(garden->objects.count(name), 1u) << purchase.name << ": " << name;
    EXPECT_FALSE(garden->finishedObjects.empty());
    EXPECT_FALSE(garden->rainPoints.empty());
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("ERROR"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("not found"), std::string::npos) << logged;

    // The garden leaves the screen before the layers are cleared, so the screen is not left with a
    // layer that has gone.
    Core::screen.popLayer();
    Core::guiManager.clear();
    EXPECT_EQ(gardenInstance, nullptr);
    WidgetFactory::clear();
}

// The state is written twice: by OnExit, which also removes the layers, and once more when the
// application is destroyed.
TEST_F(GameApplication, TheExitAndTheEndBothSaveTheLaterAfterTheLayersAreGone)
{
    RegisterRecordingLayer("Hall", "Hall");
    app->OnExit();
    EXPECT_TRUE(Core::guiManager.normalLayers().empty());
    ASSERT_NE(ReadAll(user.file("GameInfo.xml")).find("GameTime"), std::string::npos);

    // Set after the first save, so it can be in the file only if the destructor has written it
    // again. TearDown's own reset then finds the pointer empty and does nothing.
    gameInfo->setInt("LateValue", 7);
    app.reset();
    EXPECT_NE(ReadAll(user.file("GameInfo.xml")).find("LateValue"), std::string::npos);
}

// TakeLoadingEvent answers whether the event is a quit. The state set before the exit must still
// reach the file, even though the loading was cut short.
TEST_F(GameApplication, ClosingTheWindowWhileLoadingIsAQuitWhoseExitSavesTheLoadedState)
{
    Platform::Event close;
    close.type = Platform::EventType::Close;
    Platform::Event quit;
    quit.type = Platform::EventType::Quit;
    struct Case
    {
        const char* name;
        Platform::Event event;
        bool quits;
    };
    // Alt+F4 is written as F1 + 3, the function keys having consecutive codes. Alt+Enter is a
    // system key as well, so the kind of event alone must not decide; the key counts too.
    const Case cases[] = {
        {"close box", close, true},
        {"Alt+F4", KeyEvent(Platform::EventType::SysKeyDown, Platform::VK::F1 + 3), true},
        {"system quit", quit, true},
        {"Alt+Enter", KeyEvent(Platform::EventType::SysKeyDown, Platform::VK::Return), false},
        {"a key", KeyEvent(Platform::EventType::KeyDown, 'A'), false},
    };
    // One application takes all the events in turn. The last two still answer false after three
    // quits, so the answer is about the event and not about the state the application is already
    // in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Before it was taken as a quit, a close while loading ended the
        // process on the spot, and this test with it.
        EXPECT_EQ(app->TakeLoadingEvent(c.event), c.quits);
    }
    EXPECT_FALSE(app->isRunning());
    EXPECT_FALSE(app->isStarting());

    gameInfo->setInt("LoadedBeforeTheClose", 3);
    app->OnExit();
    const std::string saved = ReadAll(user.file("GameInfo.xml"));
    EXPECT_NE(saved.find("LoadedBeforeTheClose"), std::string::npos) << saved;
}

} // namespace
