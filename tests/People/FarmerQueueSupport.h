#pragma once
// Reading the farmer's queue in tests: each action as one line, the
// messages each carries, and a hall whose purchases the test sets and
// whose messages it keeps.
#include <memory>
#include <string>
#include <vector>

#include "FarmerTestSupport.h"
#include "Hall/Hall.h"

// "walk x y arrow", "wait seconds", "talk seconds", "sweep x y arrow", or
// the animation's name with " back" when reversed, " xN" for N plays and
// " mirrored".
inline std::string DescribeAction(const PersonAction& a)
{
    const auto number = [](float f) {
        std::string text = std::to_string(f);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    switch (a.kind) {
    case PersonAction::kWait:
        return "wait " + number(a.time);
    case PersonAction::kWaitWhileTalking:
        return "talk " + number(a.time);
    case PersonAction::kAnimation:
        return a.animationName + (a.reversed ? " back" : "") + (a.count != 1 ? " x" + std::to_string(a.count) : "") +
               (a.mirror ? " mirrored" : "");
    default:
        return (a.kind == PersonAction::kBroomWalk ? "sweep " : "walk ") + std::to_string(a.target.x) + " " +
               std::to_string(a.target.y) + " " + std::to_string(a.arrow);
    }
}

inline std::vector<std::string> DescribeQueue(const std::vector<PersonAction>& actions)
{
    std::vector<std::string> lines;
    for (const PersonAction& a : actions)
        lines.push_back(DescribeAction(a));
    return lines;
}

inline std::vector<std::string> DescribeMessages(const std::vector<TimedMessage>& messages)
{
    std::vector<std::string> lines;
    for (const TimedMessage& m : messages)
        lines.push_back(RecordingWidget::describe(m.message));
    return lines;
}

// The hall with eight purchases "P0" .. "P7", none bought, that keeps the
// names of the messages it is given.
class RecordingHall : public Hall
{
public:
    static std::string PurchasesFile()
    {
        std::string purchases;
        for (int i = 0; i < 8; ++i)
            purchases += "<Purchase name='P" + std::to_string(i) + "'><Specimen/><Specimen/></Purchase>";
        return "<Hall><Objects/><Purchases>" + purchases + "</Purchases></Hall>";
    }
    RecordingHall() : Hall("Hall", static_cast<const Core::XmlNode*>(nullptr)) {}
    void AcceptMessage(const Message& message) override
    {
        received.push_back(message.getPublisher());
        Hall::AcceptMessage(message);
    }
    void Buy(int index) { Purchases()[static_cast<std::size_t>(index)].chosenVariant = 1; }
    std::vector<std::string> received;
};

// The hall's farmer, his queue empty, in a hall with nothing bought; what
// he and the hall were told so far is forgotten.
class FarmerInHall : public FarmerTest
{
protected:
    void SetUp() override
    {
        FarmerTest::SetUp();
        maps->write("Hall_Purchases.xml", RecordingHall::PurchasesFile());
        hall = std::make_unique<RecordingHall>();
        farmer = std::make_unique<Farmer>(false);
        farmer->_actions.clear();
        farmer->received.clear();
        hall->received.clear();
    }
    void TearDown() override
    {
        farmer.reset();
        hall.reset();
        FarmerTest::TearDown();
    }
    std::vector<std::string> queue() const { return DescribeQueue(farmer->_actions); }
    int assertions() const { return info.getLocalInt("NumOfAssert", 0); }

    std::unique_ptr<RecordingHall> hall;
    std::unique_ptr<Farmer> farmer;
};
