// The way into a level under the real controller manager: the intro screen
// covers the old stack, the stack is replaced beneath it once it is shown
// (without "ResetFadeScreens"), and the intro's layer goes once it has
// faded; the cursor fades meanwhile and the end handler runs once, a frame
// later.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/ScreenImpl.h"
#include "ISpy/ISpyLoadScreen.h"
#include "Interface/ISpyCrossFade.h"
#include "TransitionTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// The intro sits in a registered layer that is not pushed, so each test starts with "A" alone on
// the stack and the transition itself has to bring the intro up.
class ISpyCrossFades : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        intro = new ISpyLoadScreen("ISpyLoadScreen");
        AddLayer("ISpyLoadScreen")->addWidget(intro);
        Core::screen.pushLayer("A");
        // Drops what pushing "A" logged, so the first take() in a test holds only what the
        // transition caused.
        take();
    }
    ISpyLoadScreen* intro = nullptr;
};

TEST_F(ISpyCrossFades, TheStackChangesBeneathTheShownIntroAndItsLayerGoesWhenItHasFaded)
{
    VariableSet p = everything();
    start<ISpyCrossFade>(p);
    EXPECT_EQ(stack(), (Names{"A", "ISpyLoadScreen"}));
    EXPECT_EQ(take(), Names{"ISpyLoadScreen:Layer/Init"});
    EXPECT_EQ(intro->state, ISpyLoadScreen::Appearing);

    // Updated by the main loop and by the transition: twice the pace.
    frame(0.1f);
    // Two updates in one 0.1 s frame take the alpha from 1 to 0.6, which is 0.2 for each update.
    EXPECT_NEAR(cursor.GetAlpha(), 0.6f, 1e-5);

    int frames = 0;
    // The cap turns an intro that never gets shown into a failed assertion below instead of an
    // endless loop. The second loop goes on with the same counter, so its limit of 200 covers
    // both.
    while (intro->state != ISpyLoadScreen::Disappearing && frames++ < 100) {
        EXPECT_EQ(stack(), (Names{"A", "ISpyLoadScreen"})) << "nothing changes before the intro is shown";
        frame(0.1f);
    }
    ASSERT_EQ(intro->state, ISpyLoadScreen::Disappearing);
    // The order matters: the intro comes off the top, the old stack goes, the scripts run around
    // the pushes, and the intro is put back last to stay on top. "A" belongs to both the old and
    // the new stack, yet it still gets a Deinit and a fresh Init.
    EXPECT_EQ(take(), (Names{"ISpyLoadScreen:Layer/Deinit", "A:Layer/Deinit", "Cross", "A:Layer/Init", "B:Layer/Init",
                             "C:Layer/Init", "Pushed", "ISpyLoadScreen:Layer/Init"}));
    EXPECT_EQ(stack(), (Names{"A", "B", "C", "ISpyLoadScreen"}));

    while (intro->state != ISpyLoadScreen::Finished && frames++ < 200) {
        // The log is read before the frame, so whatever the finishing frame logs is still there
        // for the check after the loop.
        EXPECT_TRUE(take().empty()) << "the switch runs once";
        frame(0.1f);
    }
    EXPECT_EQ(stack(), (Names{"A", "B", "C"})) << "popped in the update that saw the intro finished";
    EXPECT_EQ(take(), Names{"ISpyLoadScreen:Layer/Deinit"});
    EXPECT_TRUE(running());
    const float faded = cursor.GetAlpha();
    frame(0.1f);
    EXPECT_EQ(take(), Names{"Ended"});
    EXPECT_FALSE(running());
    EXPECT_GT(cursor.GetAlpha(), faded) << "the cursor fades back in";
}

TEST_F(ISpyCrossFades, WithoutLayersOrScriptsOnlyTheIntroComesAndGoes)
{
    // With no settings the old stack is still taken down and nothing replaces it, hence the empty
    // stack at the end.
    VariableSet p;
    start<ISpyCrossFade>(p);
    runOut(0.1f);
    EXPECT_EQ(take(), (Names{"ISpyLoadScreen:Layer/Init", "ISpyLoadScreen:Layer/Deinit", "A:Layer/Deinit",
                             "ISpyLoadScreen:Layer/Init", "ISpyLoadScreen:Layer/Deinit"}));
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(intro->state, ISpyLoadScreen::Finished);
}

TEST_F(ISpyCrossFades, WithoutItsIntroItDoesNotStartAndLeavesTheScreenAlone)
{
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"a layer without the intro",
         [] { Core::guiManager.getLayer("ISpyLoadScreen")->removeWidget("ISpyLoadScreen"); },
         "the layer \"ISpyLoadScreen\" has no level intro screen \"ISpyLoadScreen\""},
        {"an intro that is no intro screen",
         [] {
             Layer* layer = Core::guiManager.getLayer("ISpyLoadScreen");
             layer->removeWidget("ISpyLoadScreen");
             // A plain widget under the intro's name: finding the name is not enough, the kind has
             // to match too.
             layer->addWidget(new GUI::Widget("ISpyLoadScreen"));
         },
         "the layer \"ISpyLoadScreen\" has no level intro screen \"ISpyLoadScreen\""},
        {"no layer at all",
         [] {
             // The screen lets its layers go before the registry is cleared. The rebuilt registry
             // holds "A" and "B" but no intro layer.
             Core::screen.reset();
             Core::guiManager.clear();
             AddLayer("A");
             AddLayer("B");
             Core::screen.pushLayer("A");
             take();
         },
         "the layer \"ISpyLoadScreen\" is not loaded; it does not start"},
    };
    for (const Case& c : cases) {
        // Each round replaces the fixture state left by the one before. The first undoes the SetUp
        // that gtest ran, and the last is left for gtest's own TearDown.
        TearDown();
        SetUp();
        c.spoil();
        VariableSet p;
        p.setString("Layer1", "B");
        // When the constructor throws, the language frees the memory and the delete is never
        // reached; if it does not throw, the object is deleted and the expectation fails.
        EXPECT_THROW(delete new ISpyCrossFade(p), std::runtime_error) << c.what;
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << c.what;
        EXPECT_EQ(stack(), Names{"A"}) << c.what;
        EXPECT_TRUE(take().empty()) << c.what;
    }
}

} // namespace
