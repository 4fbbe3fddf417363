// The dialog player on real dialog windows in two layers: the file and what
// it skips, how long phrases last, the order of window messages, script
// calls and the owner's "OnKillDialog" when a dialog plays by time, by
// clicks or is stopped, and the cover's fade.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "DialogTestSupport.h"
#include "Interface/DialogPlayer.h"

namespace {

using Strings = std::vector<std::string>;

// The owner tells the script log when the player reports to it.
class DialogOwner : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    // The report goes into the same table as the script functions' calls, so one string shows in
    // which order the after-function and the owner were reached.
    void AcceptMessage(const Message& message) override
    {
        Core::DoString("table.insert(dlgCalls, '" + message.getPublisher() + "')");
    }
};

// Besides the playable dialogs the file holds traps: a second "Chat" with another script, a dialog
// without a name, one without phrases, one whose two phrases each lack an attribute, a script
// attribute that is Lua code, a layer that does not exist and an element of another name.
const char* const kFile =
    "<Conversation>"
    "<Dialogs Name='Chat' script='dlgScript'>"
    "<Phrase nameWindow='DialogLeft' textId='dlgShort'/>"
    "<Phrase nameWindow='DialogRight' textId='dlgLong'/>"
    "<Phrase nameWindow='DialogLeft' textId='dlg19'/></Dialogs>"
    "<Dialogs Name='Quiet'><Phrase nameWindow='DialogLeft' textId='dlgShort'/>"
    "<Phrase nameWindow='DialogRight' textId='dlgShort'/></Dialogs>"
    "<Dialogs Name='Clicks' skip_by_click='true' script='dlgScript'>"
    "<Phrase nameWindow='DialogLeft' textId='dlgShort'/><Phrase nameWindow='DialogRight' textId='dlgShort'/></Dialogs>"
    "<Dialogs Name='Chat' script='dlgOther'><Phrase nameWindow='DialogRight' textId='dlgLong'/></Dialogs>"
    "<Dialogs script='dlgScript'><Phrase nameWindow='DialogLeft' textId='dlgShort'/></Dialogs>"
    "<Dialogs Name='Empty'/>"
    "<Dialogs Name='Broken'><Phrase textId='dlgShort'/><Phrase nameWindow='DialogLeft'/></Dialogs>"
    "<Dialogs Name='Text' script='dlgFlag = 1'><Phrase nameWindow='DialogLeft' textId='dlgShort'/></Dialogs>"
    "<Dialogs Name='Nowhere'><Phrase nameWindow='NoSuchLayer' textId='dlgShort'/>"
    "<Phrase nameWindow='DialogLeft' textId='dlgShort'/></Dialogs>"
    "<Other Name='NotADialog'><Phrase nameWindow='DialogLeft' textId='dlgShort'/></Other>"
    "</Conversation>";

// The player's time passes only when a test steps it with run or runUntil, so states can be
// checked between two steps. Script calls and owner reports gather in the Lua table dlgCalls,
// which SetUp empties.
class DialogPlayers : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        EnsureGameScripting();
        Core::DoString("dlgCalls = {}\n"
                       "function dlgScript(m) table.insert(dlgCalls, m:getPublisher() .. '/' .. m:getData()) end\n"
                       "function dlgAfter() table.insert(dlgCalls, 'after') end\n"
                       "function dlgOtherAfter() table.insert(dlgCalls, 'otherAfter') end\n"
                       "function AfterPhoneFunc(name) table.insert(dlgCalls, 'AfterPhoneFunc/' .. name) end\n"
                       "dlgFlag = nil\n");
        layers = std::make_unique<DialogLayers>(TwoDialogLayers());
        left = layers->window("DialogLeft");
        right = layers->window("DialogRight");
        ASSERT_TRUE(left && right);
        load(kFile);
    }
    void TearDown() override
    {
        // The layers go before the base fixture is taken down, the reverse of the order in SetUp.
        layers.reset();
        DialogTest::TearDown();
    }

    void load(const std::string& xml, GUI::Widget* by = nullptr)
    {
        player.Load(by ? by : &owner, WriteDialogFile(files, xml));
    }
    // Steps of 0.05 s; the time they took.
    float runUntil(const std::function<bool()>& done, float limit = 30.0f)
    {
        // The condition is asked before each step, so one that already holds costs no time. If it
        // never comes true, the loop gives up at the limit and returns about 30, which fails the
        // comparison around the call.
        float t = 0.0f;
        while (!done() && t < limit) {
            player.Update(0.05f);
            t += 0.05f;
        }
        return t;
    }
    void run(float seconds)
    {
        // The added steps may end a hair below the wanted time and cause one step too many. Taking
        // off a millisecond prevents that: for 0.5 s the limit is 0.499, which nine steps (0.45)
        // miss and ten steps pass.
        runUntil([] { return false; }, seconds - 0.001f);
    }
    static std::string calls()
    {
        // The table is joined but not emptied, so each call returns everything since the last
        // reset and the expected strings grow within a test.
        Core::DoString("dlgSeen = table.concat(dlgCalls, ' ')");
        return LuaGlobal<std::string>("dlgSeen");
    }
    const DialogPlayer::Dialog& dialog(const std::string& name)
    {
        // A function that returns a value cannot use the fatal ASSERT macros. A missing dialog is
        // therefore reported as a failure, and the caller gets an empty one instead of a null
        // reference.
        const DialogPlayer::Dialog* found = player.Find(name);
        EXPECT_NE(found, nullptr) << name;
        static const DialogPlayer::Dialog none;
        return found ? *found : none;
    }
    static std::string textOf(DialogWindow* w) { return w->GetText() ? w->GetText()->getText() : "(none)"; }

    TempFolder files;
    std::unique_ptr<DialogLayers> layers;
    DialogWindow* left = nullptr;
    DialogWindow* right = nullptr;
    DialogOwner owner{"Shop"};
    // Declared after the owner and so destroyed before it, because the player keeps a pointer to
    // its owner.
    DialogPlayer player;
};

TEST_F(DialogPlayers, TheFileGivesItsDialogsInOrderAndSkipsTheUnplayableOnes)
{
    // The list keeps both dialogs called "Chat"; a search by name ends at the first, the one with
    // three phrases.
    EXPECT_EQ(player.Names(), (Strings{"Chat", "Quiet", "Clicks", "Chat", "Text", "Nowhere"}));
    EXPECT_EQ(dialog("Chat").script, "dlgScript") << "of two dialogs of one name the first stays";
    EXPECT_EQ(dialog("Chat").phrases.size(), 3u);
    EXPECT_TRUE(dialog("Clicks").skipByClick);
    EXPECT_FALSE(dialog("Quiet").skipByClick);
    EXPECT_EQ(dialog("Quiet").script, "");
    EXPECT_EQ(dialog("Chat").index, -1);
    // The empty name is tried as well: a dialog without a Name must not become reachable under "".
    for (const char* name : {"Empty", "Broken", "NotADialog", ""})
        EXPECT_FALSE(player.HasDialog(name)) << name;
    const std::string logged = log->logged();
    EXPECT_NE(logged.find("Empty"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Broken"), std::string::npos) << logged;
    EXPECT_NE(logged.find("a dialog without"), std::string::npos) << logged;
    // One phrase lacks nameWindow and the other lacks textId, yet the log line for either one
    // mentions nameWindow, hence two.
    EXPECT_EQ(GlobalLogCapture::count(logged, "nameWindow"), 2u) << "one line per bad phrase";
    EXPECT_EQ(player.GetOwner(), &owner);

    player.Start("Broken", "dlgAfter", 100);
    EXPECT_FALSE(player.IsActive()) << "a dialog without phrases never starts";

    // A file that cannot be read changes nothing.
    DialogOwner other("Other");
    // The first file does not exist and the second has an unclosed tag. The owner is compared
    // along with the list, since a failed load must replace neither.
    player.Load(&other, files.file("missing.xml"));
    player.Load(&other, WriteDialogFile(files, "<Dialogs Name='x'"));
    EXPECT_EQ(player.Names().size(), 6u);
    EXPECT_EQ(player.GetOwner(), &owner);
    EXPECT_NE(log->logged().find("missing.xml"), std::string::npos);
}

TEST_F(DialogPlayers, APhraseLastsItsTextsShowTimeScaledAndAtLeastTwoSeconds)
{
    load("<Any>"
         "<Dialogs Name='Default'><Phrase nameWindow='DialogLeft' textId='dlgShort'/>"
         "<Phrase nameWindow='DialogLeft' textId='dlgLong'/><Phrase nameWindow='DialogLeft' textId='dlg19'/>"
         "<Phrase nameWindow='DialogLeft' textId='noSuchText'/></Dialogs>"
         "<Dialogs Name='Slow' time_scale='2'><Phrase nameWindow='DialogLeft' textId='dlg19'/></Dialogs>"
         "<Dialogs Name='Fast' time_scale='0.1'><Phrase nameWindow='DialogLeft' textId='dlgLong'/></Dialogs>"
         "</Any>");
    struct Case {
        const char* dialog;
        std::size_t phrase;
        float seconds;
    };
    // Without a time_scale the factor is 0.8, so 5.4 s become 4.32 and 3.8 s become 3.04. A scale
    // of 2 makes 7.6 out of 3.8. A scale of 0.1 would make 0.54 out of 5.4, which the floor raises
    // to 2, as it does for the short and the unknown text.
    const Case cases[] = {
        {"Default", 0, 2.0f}, {"Default", 1, 5.4f * 0.8f}, {"Default", 2, 3.8f * 0.8f},
        {"Default", 3, 2.0f}, {"Slow", 0, 7.6f},           {"Fast", 0, 2.0f},
    };
    for (const Case& c : cases) {
        const DialogPlayer::Dialog& d = dialog(c.dialog);
        ASSERT_GT(d.phrases.size(), c.phrase);
        const DialogPlayer::Phrase& p = d.phrases[c.phrase];
        EXPECT_NEAR(p.duration, c.seconds, 1e-4f) << c.dialog << " " << c.phrase;
        EXPECT_EQ(p.state, DialogPlayer::Phrase::kOff);
        EXPECT_FLOAT_EQ(p.skipGuard, 0.2f);
    }

    // Played, the floor holds to the frame.
    player.Start("Fast", "", 100);
    EXPECT_NEAR(runUntil([&] { return player.GetState() == DialogPlayer::kFinishing; }), 2.0f, 0.051f);
}

TEST_F(DialogPlayers, PlayedByTimeEachPhraseHandsOverToTheNextThenAllWindowsHide)
{
    player.Start("Chat", "dlgAfter", 150);
    EXPECT_EQ(player.GetState(), DialogPlayer::kAppearing);
    EXPECT_EQ(player.CurrentName(), "Chat");
    EXPECT_EQ(left->GetState(), DialogWindow::kShowing) << "told \"SetParam\"";
    EXPECT_EQ(textOf(left), TextOf("dlgShort"));
    EXPECT_EQ(right->GetState(), DialogWindow::kHidden);

    // The cover needs a second to appear. The tolerance here and below is one step of 0.05 s plus
    // a little for rounding.
    EXPECT_NEAR(runUntil([&] { return player.GetState() == DialogPlayer::kShown; }), 1.05f, 0.051f);
    // The phrase's time runs from the start, not from the full cover. Of its 2 s the appearing has
    // used one, so about 1 s is left.
    EXPECT_NEAR(runUntil([&] { return right->GetState() != DialogWindow::kHidden; }), 1.0f, 0.051f);
    EXPECT_EQ(right->GetState(), DialogWindow::kShowing);
    EXPECT_EQ(textOf(right), TextOf("dlgLong"));
    EXPECT_EQ(left->GetState(), DialogWindow::kDeactivating) << "told \"SetNoActive\"";
    // The script hears of a phrase when it ends, with that phrase's text as data, so the second
    // phrase is not in the record yet.
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort");

    EXPECT_NEAR(runUntil([&] { return dialog("Chat").index == 2; }), 4.32f, 0.051f);
    EXPECT_EQ(textOf(left), TextOf("dlg19"));
    EXPECT_EQ(left->GetState(), DialogWindow::kActivating) << "a window used before grows again";
    EXPECT_EQ(right->GetState(), DialogWindow::kDeactivating);
    // Chat uses the left window for two of its phrases, but the list holds it once, in the order
    // of first use.
    EXPECT_EQ(dialog("Chat").windows, (std::vector<GUI::Widget*>{left, right})) << "each window once";

    EXPECT_NEAR(runUntil([&] { return player.GetState() == DialogPlayer::kFinishing; }), 3.04f, 0.051f);
    EXPECT_EQ(left->GetState(), DialogWindow::kHiding);
    EXPECT_EQ(right->GetState(), DialogWindow::kHiding);
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort KillTrainWindow/dlgLong KillTrainWindow/dlg19")
        << "no phone call for an owner that is not the hall";

    // The cover fades out over a second, counted from the frame that began
    // the finish; then the after-function, then the owner.
    EXPECT_NEAR(runUntil([&] { return !player.IsActive(); }), 1.0f, 0.051f);
    // The after-function runs before the owner is told, and both wait until the cover has gone,
    // while the last phrase's script call came at the beginning of the finish.
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort KillTrainWindow/dlgLong KillTrainWindow/dlg19 after OnKillDialog");
    EXPECT_EQ(player.CurrentName(), "");
    EXPECT_EQ(player.GetAfterFunction(), "");
    run(5.0f);
    EXPECT_EQ(GlobalLogCapture::count(calls(), "after"), 1u) << "once";
}

TEST_F(DialogPlayers, AClickMovesOnOnlyASecondIntoAPhraseButEndsTheLastAtOnce)
{
    player.Start("Chat", "dlgAfter", 100);
    run(0.5f);
    player.MouseDown(IPoint(1, 1));
    EXPECT_EQ(dialog("Chat").index, 0) << "within the first second";
    // Together with the 0.5 s above, the phrase is now 1.05 s old, just past the second in which a
    // click is ignored.
    run(0.55f);
    player.Advance();
    EXPECT_EQ(dialog("Chat").index, 1);
    EXPECT_EQ(right->GetState(), DialogWindow::kShowing);
    EXPECT_EQ(left->GetState(), DialogWindow::kDeactivating);
    player.Advance();
    EXPECT_EQ(dialog("Chat").index, 1) << "the new phrase is guarded too";
    run(1.05f);
    player.Advance();
    EXPECT_EQ(dialog("Chat").index, 2);

    // No update lies between this call and the one that began the last phrase, so the phrase is
    // zero seconds old and the click still ends it.
    player.Advance();
    EXPECT_EQ(player.GetState(), DialogPlayer::kFinishing) << "no guard on the last phrase";
    EXPECT_EQ(left->GetState(), DialogWindow::kHiding);
    EXPECT_EQ(right->GetState(), DialogWindow::kHiding);
    player.Advance();
    player.MouseDown(IPoint(0, 0));
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort KillTrainWindow/dlgLong KillTrainWindow/dlg19")
        << "a click while finishing does nothing";
    // This is longer than the fade-out, so the next click meets an idle player and must add
    // nothing to the record.
    run(1.1f);
    player.Advance();
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort KillTrainWindow/dlgLong KillTrainWindow/dlg19 after OnKillDialog");
}

TEST_F(DialogPlayers, SkipByClickNeverEndsByTime)
{
    player.Start("Clicks", "", 100);
    // The phrase's own duration is 2 s, so twenty are far beyond it. The cover still appears as
    // usual, which is why the state is kShown.
    run(20.0f);
    EXPECT_EQ(player.GetState(), DialogPlayer::kShown);
    EXPECT_EQ(dialog("Clicks").index, 0);
    EXPECT_EQ(calls(), "") << "nobody is told while the phrase waits";
    player.Advance();
    EXPECT_EQ(dialog("Clicks").index, 1);
    run(20.0f);
    EXPECT_EQ(player.GetState(), DialogPlayer::kShown);
    player.Advance();
    EXPECT_EQ(player.GetState(), DialogPlayer::kFinishing);
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort KillTrainWindow/dlgShort");
}

TEST_F(DialogPlayers, WithoutAScriptNobodyIsToldAndScriptNamesAreNeverRunAsText)
{
    player.Start("Quiet", "", 100);
    // Neither a script nor an after-function is set here, so the owner's report is all that
    // remains.
    runUntil([&] { return !player.IsActive(); });
    EXPECT_EQ(calls(), "OnKillDialog");

    player.Start("Text", "", 100);
    runUntil([&] { return !player.IsActive(); });
    // The flag should still be nil, which cannot be read back as a string; tostring turns it into
    // the text "nil".
    Core::DoString("dlgFlagSeen = tostring(dlgFlag)");
    EXPECT_EQ(LuaGlobal<std::string>("dlgFlagSeen"), "nil") << "the name was run as script text";
    EXPECT_NE(log->logged().find("LUA: Error in call dlgFlag = 1"), std::string::npos);
}

TEST_F(DialogPlayers, AStopWhileAppearingJumpsToFullCoverAndRunsNoAfterFunction)
{
    player.Start("Chat", "dlgAfter", 100);
    run(0.3f);
    player.Stop();
    EXPECT_EQ(player.GetState(), DialogPlayer::kFinishing);
    // At 0.3 s the fade would stand at about 0.3. The stop sets it to 1, so the cover jumps to its
    // full alpha of 100 and then takes the whole second to go.
    EXPECT_EQ(player.GetFade(), 1.0f);
    EXPECT_EQ(player.CoverAlpha(), 100);
    EXPECT_EQ(left->GetState(), DialogWindow::kHiding);
    EXPECT_NEAR(runUntil([&] { return !player.IsActive(); }), 1.05f, 0.051f);
    // Neither the script nor the after-function is called for a stopped dialog; the owner still
    // learns that it is over.
    EXPECT_EQ(calls(), "OnKillDialog");

    player.Stop();
    EXPECT_EQ(calls(), "OnKillDialog") << "a stop while idle does nothing";
}

TEST_F(DialogPlayers, TheHallsPlayerEndsThePhoneCallWhenItBeginsToFinish)
{
    struct Case {
        const char* owner;
        bool stop;
        const char* seen;
    };
    // The owner's name decides: "Hall" brings the call with the dialog's name, whether the dialog
    // ran out or was stopped. It comes at the beginning of the finish, before "after" and
    // "OnKillDialog", so these are not in the expected text.
    const Case cases[] = {
        {"Hall", false, "AfterPhoneFunc/Quiet"},
        {"Hall", true, "AfterPhoneFunc/Quiet"},
        {"Shop", false, ""},
    };
    for (const Case& c : cases) {
        DialogOwner hall(c.owner);
        load(kFile, &hall);
        Core::DoString("dlgCalls = {}");
        player.Start("Quiet", "dlgAfter", 100);
        if (c.stop)
            player.Stop();
        else
            runUntil([&] { return player.GetState() == DialogPlayer::kFinishing; });
        EXPECT_EQ(calls(), c.seen) << c.owner << (c.stop ? " stopped" : " by time");
        // The owner lives for one round only, so the dialog is played to its end while the owner
        // can still receive the report, and the next round starts from an idle player.
        runUntil([&] { return !player.IsActive(); });
    }
}

TEST_F(DialogPlayers, AStartReplacesTheAfterFunctionAndAlphaAndRestartsItsDialog)
{
    player.Start("Chat", "dlgAfter", 100);
    // The first phrase lasts 2 s, so after 2.5 s the second one is playing and the cover is full.
    run(2.5f);
    ASSERT_EQ(dialog("Chat").index, 1);
    // Even with an unknown name the call stores its after-function and alpha. At a full fade the
    // cover's alpha equals the new value at once.
    player.Start("NoSuchDialog", "dlgOtherAfter", 200);
    EXPECT_EQ(dialog("Chat").index, 1) << "an unknown name starts nothing";
    EXPECT_EQ(player.GetDimAlpha(), 200);
    EXPECT_EQ(player.CoverAlpha(), 200) << "the running dialog darkens with the new alpha";

    player.Start("Chat", "dlgOtherAfter", 125);
    EXPECT_EQ(dialog("Chat").index, 0);
    EXPECT_EQ(player.GetFade(), 0.0f);
    EXPECT_EQ(player.GetState(), DialogPlayer::kAppearing);
    // The restart also clears the list of used windows: the right one had been in it and is gone
    // until its phrase comes again.
    EXPECT_EQ(dialog("Chat").windows, (std::vector<GUI::Widget*>{left}));
    EXPECT_EQ(dialog("Chat").phrases[1].state, DialogPlayer::Phrase::kOff);
    run(0.5f);
    EXPECT_EQ(player.CoverAlpha(), 62) << "the integer part of 125 x 0.5";
    // A start while finishing takes the fade over: the stopped dialog never reports.
    player.Stop();
    player.Start("Quiet", "dlgOtherAfter", 100);
    runUntil([&] { return !player.IsActive(); });
    // The script call comes from the first run of "Chat", before the restart. The restarted run
    // was stopped within its first phrase and adds nothing, "Quiet" has no script, and so one
    // after-function and one report follow.
    EXPECT_EQ(calls(), "KillTrainWindow/dlgShort otherAfter OnKillDialog");
}

TEST_F(DialogPlayers, APhraseWithoutAWindowStillRunsItsTime)
{
    player.Start("Nowhere", "", 100);
    EXPECT_EQ(dialog("Nowhere").windows.size(), 0u);
    EXPECT_NE(log->logged().find("NoSuchLayer"), std::string::npos) << "the layer lookup says so";
    // The current phrase has no window that could take the mouse position, and the player must
    // cope with that.
    player.MouseMove(IPoint(10, 10));
    EXPECT_NEAR(runUntil([&] { return dialog("Nowhere").index == 1; }), 2.0f, 0.051f);
    // The second phrase names a layer that exists, so the dialog recovers and the left window
    // becomes the first in the list.
    EXPECT_EQ(dialog("Nowhere").windows, (std::vector<GUI::Widget*>{left}));
}

} // namespace
