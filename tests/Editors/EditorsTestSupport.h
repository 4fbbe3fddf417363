#pragma once
// Fixtures for the developer editors' controls: a game state with one
// player in developer mode, the editors' fonts as block fonts (every "A" is
// 8 wide, so widths follow the text), the message queue emptied before and
// read after, and a board and an owner widget that keep what they are sent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/MessageManager.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"

// A board of the test's own: it keeps every message the editors hand it.
class RecordingBoard : public ISpyField
{
public:
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

// An editor widget that owns a list: it keeps what the list reports.
class RecordingOwner : public GUI::Widget
{
public:
    RecordingOwner() : GUI::Widget("Owner") {}
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

// "Name/text/integer" of each message, for comparing sequences at a glance.
inline std::vector<std::string> Described(const std::vector<Message>& messages)
{
    std::vector<std::string> out;
    for (const Message& m : messages)
        out.push_back(m.getPublisher() + "/" + m.getData() + "/" + std::to_string(m.getIntegerParam()));
    return out;
}

class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        RegisterBlockFont("EditorFont", 200);
        RegisterBlockFont("EditorFont2", 200);
        RegisterBlockFont("arial", 200);
        RegisterBlockFont("GardenTitle", 200);
        state.info.setBool("DevMode", true);
        Core::messageManager.ClearAll();
    }
    ~EditorTest() override { Core::messageManager.ClearAll(); }

    // What the controls put into the message queue since the last call.
    std::vector<Message> queued()
    {
        std::vector<Message> out;
        while (Core::messageManager.hasMessages())
            out.push_back(Core::messageManager.popMessage());
        return out;
    }

    static Message Key(int code) { return Message("KeyPress", std::to_string(code)); }

    ScopedGameInfo state;
};

// How many of the messages bear the name.
inline int CountNamed(const std::vector<Message>& messages, const std::string& name)
{
    int n = 0;
    for (const Message& m : messages)
        n += m.is(name) ? 1 : 0;
    return n;
}
