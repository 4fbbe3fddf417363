#pragma once
// A garden test with recording objects put straight into the garden's map,
// so that what the garden draws, updates, enables and tells each object can
// be read back in order.
#include <string>
#include <vector>

#include "GardenTestSupport.h"

// One entry per call, in order: "draw Name", "update Name", "msg Name
// Publisher Text {variable=value ...}" (the text and the variables when there
// are any), "buy Name pause".
inline std::vector<std::string>& SceneCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// "msg Name Publisher Text {variable=value ...}", as SceneCalls keeps it.
inline std::string MessageCall(const std::string& name, const Message& message)
{
    std::string call = "msg " + name + " " + message.getPublisher() +
                       (message.getData().empty() ? "" : " " + message.getData());
    const auto& values = message.getVariables().values();
    if (!values.empty()) {
        std::string list;
        for (const auto& value : values)
            list += (list.empty() ? "" : " ") + value.first + "=" + VariableSet::valueText(value.second);
        call += " {" + list + "}";
    }
    return call;
}

class RecordingObject : public GardenObject
{
public:
    RecordingObject(const std::string& name, float y_, float yBound_, IRect rect_ = IRect(0, 0, 0, 0))
        : GardenObject(name), rect(rect_)
    {
        y = y_;
        yBound = yBound_;
    }
    void Draw() override { SceneCalls().push_back("draw " + name); }
    void Update(float) override { SceneCalls().push_back("update " + name); }
    void AcceptMessage(const Message& message) override { SceneCalls().push_back(MessageCall(name, message)); }
    Message Query(const Message& message) override
    {
        return message.is("GetYourObjects") ? Message(answer) : Message();
    }
    void StartBuying(bool, float pause) override
    {
        SceneCalls().push_back("buy " + name + " " + testing::PrintToString(pause));
    }
    IRect GetRect() const override { return rect; }

    IRect rect;
    std::string answer;
};

class GardenSceneTest : public GardenTest
{
protected:
    void SetUp() override
    {
        SceneCalls().clear();
        makeGarden();
    }
    RecordingObject* add(const std::string& name, float y = 0.0f, float yBound = 0.0f)
    {
        auto* made = new RecordingObject(name, y, yBound);
        garden->objects[name] = made;
        return made;
    }
    void addPurchase(const std::string& name, std::vector<std::vector<std::string>> variants, float pause = 0.0f)
    {
        Purchase p;
        p.name = name;
        p.variants = std::move(variants);
        p.buyPause = pause;
        garden->purchases.push_back(p);
        for (const auto& variant : garden->purchases.back().variants)
            for (const auto& object : variant)
                if (!garden->objects.count(object))
                    add(object);
    }
    // The calls that begin with the prefix, in order.
    static std::vector<std::string> calls(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const auto& call : SceneCalls())
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }
    std::vector<std::string> enabledNames() const
    {
        std::vector<std::string> out;
        for (const auto& entry : garden->objects)
            if (entry.second->IsEnabled())
                out.push_back(entry.first);
        return out;
    }
};
