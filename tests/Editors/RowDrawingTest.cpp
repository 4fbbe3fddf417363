// What a row shows on the real device: the name column coloured by the
// value's check, and an idle value clipped to its box while the edited one
// runs on past it.
#include "Editors/PropertyRowView.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"

namespace {

class RowDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        RegisterBlockFont("EditorFont", 200);
        RegisterBlockFont("EditorFont2", 200);
        clear();
    }
    // The row's value box stands at (300, 300), its name column at 200.
    static PropertyRowView row(const std::string& type, const std::string& value)
    {
        return PropertyRowView(PropertyRow("AAAAAAAAAAAAAAAAAAAA", type, value), IPoint(200, 300));
    }
    ScopedGameInfo state;
};

TEST_F(RowDrawing, AFailingValueColoursTheNameColumn)
{
    row("int", "12").Draw();
    const Rgb valid = pixel(250, 318);
    clear();
    row("int", "1x").Draw();
    const Rgb invalid = pixel(250, 318);
    EXPECT_EQ(valid, (Rgb{0, 0, 0})) << "below the name's letters, a valid row leaves the screen";
    EXPECT_GT(invalid.r, 150);
    EXPECT_LT(invalid.g, 60);
}

TEST_F(RowDrawing, AnIdleValueIsClippedToItsBoxAndAnEditedOneRunsOn)
{
    PropertyRowView long_ = row("string", std::string(20, 'A')); // 160 wide, the box 100
    long_.Draw();
    EXPECT_GT(pixel(350, 308).r, 150) << "inside the box";
    EXPECT_EQ(Rgb(pixel(430, 308)), (Rgb{0, 0, 0})) << "past the box";
    clear();
    long_.setActive(true);
    long_.Draw();
    EXPECT_GT(pixel(430, 308).r, 150) << "the edited text is shown whole";
}

} // namespace
