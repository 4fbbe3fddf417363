#pragma once
// Fixtures for the board items: the headless device, a working folder of the
// test's own whose "Textures\ISpy\" pictures the board hands its items, a
// board and a widget "ISpyField" (layer "ISpyField") that record what they
// are sent (the widget answers queries with a name of the test's choice), a
// fresh effect observer with the effects "NotFound" and "ShleifPredmet", a
// game state with one player and the log captured. The generator is seeded.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/TempFolder.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyItem.h"
#include "Render/Texture.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "math/Random.h"

// Keeps what a list of messages holds, by name.
inline int CountNamed(const std::vector<Message>& messages, const std::string& name)
{
    return int(std::count_if(messages.begin(), messages.end(), [&](const Message& m) { return m.is(name); }));
}

// An element as one line of XML.
inline std::string Printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

// A board that keeps every message its items hand it.
class RecordingBoard : public ISpyField
{
public:
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

// The level widget's stand-in: keeps what it is sent and asked, and answers
// every query with a message named `answer` carrying `point`.
class RecordingFieldWidget : public GUI::Widget
{
public:
    RecordingFieldWidget() : GUI::Widget("ISpyField") {}
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    Message QueryState(const Message& message) override
    {
        asked.push_back(message);
        Message reply(answer);
        reply.getVariables().setFPoint("point", point);
        return reply;
    }
    std::vector<Message> received;
    std::vector<Message> asked;
    std::string answer = "ItemNotFound";
    FPoint point; // the answer's "point"
};

// A level element parsed once and kept for the test.
class PictureXml
{
public:
    explicit PictureXml(std::string xml) : text(std::move(xml)) { document.parse<0>(text.data()); }
    const Core::XmlNode* root() const { return document.first_node(); }

private:
    std::string text;
    rapidxml::xml_document<char> document;
};

class ItemTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.file(""));
        log = std::make_unique<GlobalLogCapture>();
        savedObserver_ = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
        EffectLibrary::Instance().clear();
        WriteAll(folder_.file("effects.xml"),
                 "<Effects version='2'>"
                 "<Effect name='NotFound'><ParticleSystem name='n' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "<Effect name='ShleifPredmet'><ParticleSystem name='s' numOfParticles='2' lifeInitial='1'"
                 " startTime='1' needStartDeadCounter='true' deadCountTime='1'/></Effect>"
                 "</Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder_.file("effects.xml"), "ItemTest"));

        Layer* layer = new Layer("ISpyField");
        widget = new RecordingFieldWidget;
        layer->addWidget(widget);
        Core::guiManager.addLayer(layer);
        math::SeedRandom(7);
    }

    void TearDown() override
    {
        Core::guiManager.clear();
        board.ClearLevel();
        delete observer;
        Core::effectObserver = savedObserver_;
        EffectLibrary::Instance().clear();
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    // A w x h picture "Textures\ISpy\<id>.png" of argb(x, y), y from the bottom.
    void picture(const std::string& id, int w, int h,
                 const std::function<uint32_t(int, int)>& argb = [](int, int) { return 0xFFFFFFFFu; })
    {
        std::filesystem::create_directories(folder_.file("Textures/ISpy"));
        WritePicture(*dev, folder_.file("Textures/ISpy/" + id + ".png"), w, h, argb);
    }

    // An item of the class made from the element on the board.
    template <class Item = ISpyItem>
    std::unique_ptr<Item> make(const std::string& xml)
    {
        PictureXml element(xml);
        return std::make_unique<Item>(element.root(), &board);
    }

    std::string logged() const { return log->logged(); }
    bool logHas(const std::string& text) const { return logged().find(text) != std::string::npos; }

    ScopedGameInfo state;
    std::unique_ptr<GlobalLogCapture> log;
    RecordingBoard board;
    RecordingFieldWidget* widget = nullptr; // the layer registry's
    Core::EffectObserver* observer = nullptr;

private:
    std::filesystem::path saved_;
    Core::EffectObserver* savedObserver_ = nullptr;
    TempFolder folder_;
};
