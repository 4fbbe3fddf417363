/*
 * Covers Message as a plain value: which fields each constructor fills, how names are compared,
 * what a copy carries and how the text form looks. The messages are built directly and never pass
 * through a manager.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Core/Message.h"

namespace {

TEST(Message, ConstructorsFillOnlyTheirFields)
{
    struct Case {
        Message message;
        const char* publisher;
        const char* data;
        int integer;
    };
    // A number as the second argument fills the integer and leaves the data empty. Message(42)
    // does the same with no publisher at all.
    const Case cases[] = {
        {Message(), "", "", 0},
        {Message("Click"), "Click", "", 0},
        {Message("Click", "down"), "Click", "down", 0},
        {Message("Click", 7), "Click", "", 7},
        {Message("Click", "down", -2), "Click", "down", -2},
        {Message(42), "", "", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toString());
        EXPECT_EQ(c.message.getPublisher(), c.publisher);
        EXPECT_EQ(c.message.getData(), c.data);
        EXPECT_EQ(c.message.getIntegerParam(), c.integer);
        EXPECT_EQ(c.message.getTargetLayer(), "");
        EXPECT_TRUE(c.message.getVariables().empty());
    }
}

TEST(Message, IsComparesExactly)
{
    const Message escape("Escape", "key");
    EXPECT_TRUE(escape.is("Escape"));
    EXPECT_FALSE(Message("escape").is("Escape"));
    EXPECT_FALSE(escape.is("Escap"));
    EXPECT_TRUE(escape.is("Escape", "key"));
    EXPECT_FALSE(escape.is("Escape", "Key"));
    // An empty second argument is compared like any other text. It does not mean "any data", so it
    // fails against "key".
    EXPECT_FALSE(escape.is("Escape", ""));
}

TEST(Message, CopyCarriesTargetLayerAndVariables)
{
    Message original("Fade", "in", 3);
    original.setTargetLayer("Menu");
    original.getVariables().setInt("n", 5);

    Message copy = original;
    EXPECT_EQ(copy.getTargetLayer(), "Menu");
    EXPECT_EQ(copy.getVariables().getInt("n"), 5);

    // The copy owns its set: changing it leaves the original alone.
    copy.getVariables().setInt("n", 6);
    EXPECT_EQ(original.getVariables().getInt("n"), 5);
}

TEST(Message, TextForm)
{
    Message withVariables("Move", "to", -1);
    withVariables.getVariables().setInt("x", 4);
    // The target layer is set so that its absence from the text can be checked.
    withVariables.setTargetLayer("NotShown");

    EXPECT_EQ(Message("Click", 3).toString(), "Message(\"Click\", \"\", 3)");
    // Each variable is followed by a comma and a space, the last one too. With an empty set, as in
    // the line above, the whole VariableSet part is left out.
    EXPECT_EQ(withVariables.toString(), "Message(\"Move\", \"to\", -1, VariableSet(x = 4, ))");

    std::ostringstream out;
    out << withVariables;
    EXPECT_EQ(out.str(), withVariables.toString());
}

} // namespace
