// The engine cursor's states and the choice between its picture and the
// system cursor.
#include <gtest/gtest.h>

#include "Core/Cursor.h"

namespace {

TEST(Cursor, StatesFollowTheWidgetsAndResetToNormal)
{
    Core::Cursor cursor;
    EXPECT_EQ(cursor.currentPicture(), nullptr); // nothing until loaded
    cursor.SetNormal();
    const Render::Texture* normal = cursor.currentPicture();
    EXPECT_FALSE(cursor.isActiveOrPressed());

    cursor.SetActive();
    EXPECT_TRUE(cursor.isActive());
    EXPECT_TRUE(cursor.isActiveOrPressed());
    const Render::Texture* active = cursor.currentPicture();
    EXPECT_NE(active, normal);

    cursor.SetPressed();
    EXPECT_TRUE(cursor.isActive()); // pressing keeps the active flag
    EXPECT_TRUE(cursor.isPressed());
    EXPECT_NE(cursor.currentPicture(), active);

    cursor.SetActive();
    EXPECT_FALSE(cursor.isPressed());
    cursor.SetNormal();
    EXPECT_FALSE(cursor.isActive());
    EXPECT_EQ(cursor.currentPicture(), normal);
    EXPECT_FALSE(cursor.IsForbidden());
}

TEST(Cursor, PictureOrSystemCursor)
{
    struct Case
    {
        bool fullScreen, custom, inClient, textured;
    };
    const Case cases[] = {
        {true, true, false, true},   // full screen: the setting alone decides
        {true, false, true, false},
        {false, true, true, true},   // windowed, mouse inside
        {false, true, false, false}, // windowed, mouse outside: always the system cursor
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullScreen << c.custom << c.inClient);
        EXPECT_EQ(Core::UpdateCursorMode(c.fullScreen, c.custom, c.inClient), c.textured);
    }
}

TEST(Cursor, SystemCursorStandsForTheEngineState)
{
    Core::Cursor cursor;
    cursor.SetNormal();
    EXPECT_EQ(Core::ChooseSystemCursor(cursor), Platform::SystemCursor::Arrow);
    cursor.SetActive();
    EXPECT_EQ(Core::ChooseSystemCursor(cursor), Platform::SystemCursor::Hand);
    cursor.SetPressed();
    EXPECT_EQ(Core::ChooseSystemCursor(cursor), Platform::SystemCursor::Hand);
}

} // namespace
