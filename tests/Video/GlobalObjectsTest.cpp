// The program-wide engine objects exist before main, built in a fixed order.
#include "Core/Cursor.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalObjects.h"
#include "MM/Manager.h"

#include <gtest/gtest.h>

// Pins the recorded construction order of the engine globals to an exact list, so that adding,
// removing or moving one fails until the list is changed too, and checks the values that three of
// them start with.
TEST(GlobalObjects, BuiltBeforeMainInTheirOrder)
{
    const std::vector<std::string> expected = {
        "controllerManager", "inputState",  "messageManager",   "screen",
        "effectObserver",    "globalLog",   "localeSettings",   "gameSpeed",
        "luaThreadManager",  "soundManager", "guiManager",      "cursorHotSpot",
        "controllerFactory", "sharedIndexedBuffer", "timeMachine",
    };
    EXPECT_EQ(Core::GlobalConstructionOrder(), expected);
}

TEST(GlobalObjects, InitialValues)
{
    EXPECT_NE(Core::effectObserver, nullptr);
    EXPECT_EQ(MM::soundManager, &MM::Manager::Instance());
    EXPECT_EQ(Core::cursorHotSpot, IPoint(0, 0));
}
