/*
 * Checks how the launcher's command line becomes an action and a window handle, from the whole
 * reading down to its parts. The first table goes through ReadSwitches, the second through the
 * number parser alone, and the last test calls the single switch tests directly. Those lower tests
 * start the handle from a marker value, so that a handle left alone can be told from one set to 0.
 */
#include "Switches.h"

#include <gtest/gtest.h>

namespace {

// Differs from every handle in the tables, so finding it afterwards means nothing was written.
const std::uint32_t kUntouched = 0xABCDEF;

TEST(Switches, CommandLineToAction)
{
    const struct
    {
        const char* commandLine;
        SaverAction action;
        // Compared for Nothing as well: "/a 12" asks for no action yet still reports 12, while "/x
        // 12" reports 0.
        std::uint32_t handle;
    } cases[] = {
        {"", SaverAction::Configure, 0},
        {"/c", SaverAction::Configure, 0},
        {"-C", SaverAction::Configure, 0},
        {"/c:0", SaverAction::Configure, 0},
        {"/c 0", SaverAction::Configure, 0},
        {"/C:4242", SaverAction::Configure, 4242},
        {"/c 0123", SaverAction::Nothing, 0},
        {"/c:", SaverAction::Nothing, 0},
        {"/cc", SaverAction::Nothing, 0},
        {"/c  5", SaverAction::Nothing, 0},
        {"/", SaverAction::Nothing, 0},
        {"c", SaverAction::Nothing, 0},
        {"/s", SaverAction::Run, 0},
        {"/S", SaverAction::Run, 0},
        {"-s", SaverAction::Run, 0},
        {"/s ", SaverAction::Nothing, 0},
        {"/sx", SaverAction::Nothing, 0},
        {"/s 5", SaverAction::Nothing, 0},
        {"\\s", SaverAction::Nothing, 0},
        {"/p 123456789", SaverAction::Preview, 123456789},
        {"/l:5", SaverAction::Preview, 5},
        {"-P 7", SaverAction::Preview, 7},
        {"/L 0", SaverAction::Preview, 0},
        {"/p 1234567890", SaverAction::Nothing, 0},
        {"/p", SaverAction::Nothing, 0},
        {"/p:", SaverAction::Nothing, 0},
        {"/p 12 ", SaverAction::Nothing, 0},
        {"/x 12", SaverAction::Nothing, 0},
        {"/a 12", SaverAction::Nothing, 12},
        {"-A:3", SaverAction::Nothing, 3},
        {"/a", SaverAction::Nothing, 0},
        {"x", SaverAction::Nothing, 0},
    };
    for (const auto& c : cases) {
        // The quotes make a trailing blank visible in a failure message, as in "/s " against "/s".
        SCOPED_TRACE(std::string("\"") + c.commandLine + "\"");
        const SaverRequest request = ReadSwitches(c.commandLine);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.handle, c.handle);
    }
}

// Accepts one to nine digits without a leading zero, except "0" itself. The largest, 999999999,
// fits in 32 bits, so the digit limit also keeps the value from overflowing.
TEST(Switches, WindowHandleParser)
{
    const struct
    {
        const char* text;
        bool parses;
        std::uint32_t value;
    } cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"4242", true, 4242},
        {"999999999", true, 999999999},
        {"100000000", true, 100000000},
        {"01", false, 0},
        {"00", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"1000000000", false, 0},
        {"4294967296", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Set afresh for each case, or a refused text would be compared with the number the case
        // before it left.
        std::uint32_t handle = kUntouched;
        EXPECT_EQ(ParseWindowHandle(c.text, handle), c.parses);
        EXPECT_EQ(handle, c.parses ? c.value : kUntouched);
    }
}

TEST(Switches, EachTestWritesTheHandleOnlyWhenItAnswers)
{
    // A test that does not answer leaves the handle as it was, so a later
    // one in the order starts from what the earlier ones left.
    std::uint32_t handle = kUntouched;
    // All four calls share one handle, so a single check after them shows that none wrote to it.
    // The second has the right letter but a bad number, and must not leave a partly read value
    // behind.
    EXPECT_FALSE(IsConfigureSwitch("/p 12", handle));
    EXPECT_FALSE(IsConfigureSwitch("/c 012", handle));
    EXPECT_FALSE(IsPreviewSwitch("/c 12", handle));
    EXPECT_FALSE(IsPasswordSwitch("/p 12", handle));
    EXPECT_EQ(handle, kUntouched);

    EXPECT_TRUE(IsConfigureSwitch("-c", handle));
    EXPECT_EQ(handle, 0u);
    // The handle is already 0 from the call before; without this reset the next check would pass
    // even if the empty command line wrote nothing.
    handle = kUntouched;
    EXPECT_TRUE(IsConfigureSwitch("", handle));
    EXPECT_EQ(handle, 0u);
}

} // namespace
