#pragma once
// A hall of recording objects put straight into its map, and a recording
// "Shop" widget on the layer "Shop", so that what the hall tells each
// object and the shop, and what it draws and updates, can be read back in
// order.
#include <string>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "HallTestSupport.h"

// One entry per call, in order: "draw Name", "update Name",
// "msg Name Message[ data]", "buy Name pause", "alpha Name pause",
// "shop Message[ data][ #integer]".
inline std::vector<std::string>& HallCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline std::string Described(const Message& message)
{
    std::string text = message.getPublisher();
    if (!message.getData().empty())
        text += " " + message.getData();
    if (message.getIntegerParam() != 0)
        text += " #" + std::to_string(message.getIntegerParam());
    return text;
}

class RecordingObject : public GardenObject
{
public:
    explicit RecordingObject(const std::string& name) : GardenObject(name) {}
    void Draw() override { HallCalls().push_back("draw " + name); }
    void Update(float) override { HallCalls().push_back("update " + name); }
    void AcceptMessage(const Message& message) override
    {
        HallCalls().push_back("msg " + name + " " + Described(message));
    }
    void StartBuying(bool, float pause) override
    {
        HallCalls().push_back("buy " + name + " " + testing::PrintToString(pause));
    }
    void ResetAlpha(float pause) override
    {
        HallCalls().push_back("alpha " + name + " " + testing::PrintToString(pause));
    }
};

class RecordingShop : public GUI::Widget
{
public:
    RecordingShop() : GUI::Widget("Shop") {}
    void AcceptMessage(const Message& message) override { HallCalls().push_back("shop " + Described(message)); }
};

class HallScene : public HallTest
{
protected:
    void SetUp() override
    {
        HallCalls().clear();
        makeHall(HallFile(""));
        Layer* layer = new Layer("Shop");
        layer->addWidget(new RecordingShop);
        Core::guiManager.addLayer(layer);
    }
    void TearDown() override
    {
        HallTest::TearDown();
        Core::guiManager.clear();
    }

    // The object takes the place of any of its name; the hall owns it.
    template <class Kind>
    Kind* put(Kind* made)
    {
        GardenObject*& slot = hall->Objects()[made->name];
        delete slot;
        slot = made;
        return made;
    }
    RecordingObject* add(const std::string& name) { return put(new RecordingObject(name)); }
    // A purchase with its looks; every object it names is added.
    HallPurchase& addPurchase(const std::string& name, std::vector<std::vector<std::string>> variants,
                              float pause = 0.0f, std::vector<std::string> alpha = {})
    {
        HallPurchase p;
        p.name = name;
        p.variants = std::move(variants);
        p.buyPause = pause;
        p.alphaObjects = std::move(alpha);
        for (const auto& variant : p.variants)
            for (const auto& object : variant)
                if (!hall->FindObject(object))
                    add(object);
        for (const auto& object : p.alphaObjects)
            if (!hall->FindObject(object))
                add(object);
        hall->Purchases().push_back(p);
        return hall->Purchases().back();
    }
    // Purchases "P0" ... up to the count, each with an old look and one
    // bought look of an object of its own.
    void addPlainPurchases(int count)
    {
        for (int i = static_cast<int>(hall->Purchases().size()); i < count; ++i) {
            const std::string name = "P" + std::to_string(i);
            addPurchase(name, {{name + "_old"}, {name + "_new"}});
        }
    }
    void send(const std::string& name, const std::string& data = "") { hall->AcceptMessage(Message(name, data)); }
    // The calls that begin with the prefix, in order.
    static std::vector<std::string> calls(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const auto& call : HallCalls())
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call);
        return out;
    }
    // What the objects were told, past the "triggerSet" with which every
    // refresh of the enabled flags begins.
    static std::vector<std::string> messages(const std::string& prefix = "msg ")
    {
        std::vector<std::string> out;
        for (const auto& call : calls(prefix))
            if (call.size() < 11 || call.compare(call.size() - 11, 11, " triggerSet") != 0)
                out.push_back(call);
        return out;
    }
    // What one object was told, of one message name when that is given.
    static std::vector<std::string> told(const std::string& object, const std::string& message = "")
    {
        return messages("msg " + object + " " + message);
    }
};
