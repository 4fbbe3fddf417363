#pragma once
// Fixtures for a level's life: a working folder of the test's own with a
// list of empty levels (a plain one, one that opens with a dialog, one whose
// opening dialog the dialog file lacks, and collector levels closing with a
// dialog, with none and with one the file lacks), a desk of three places, the
// tuning with the money of a collector level and of a hint, the level widget
// in the layer "ISpyField" keeping what it is sent, a results screen
// "Statistic" in the layer "ISpyStatistic" that keeps what it gets, and a
// short completion effect in the library of a fresh effect observer.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/UserDataPath.h"
#include "Core/Application.h"
#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "ISpy/ISpyWidget.h"
#include "ItemTestSupport.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/CursorApplication.h"

inline std::vector<std::string> Names(const std::vector<Message>& messages)
{
    std::vector<std::string> names;
    for (const Message& m : messages)
        names.push_back(m.getPublisher());
    return names;
}

// The last message of the name, or null.
inline const Message* Last(const std::vector<Message>& messages, const std::string& name)
{
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->is(name))
            return &*it;
    return nullptr;
}

// The level widget, keeping every message it is sent (its own too).
class RecordingLevelWidget : public ISpyWidget
{
public:
    RecordingLevelWidget() : ISpyWidget("ISpyField") {}
    void AcceptMessage(const Message& message) override
    {
        received.push_back(message);
        ISpyWidget::AcceptMessage(message);
    }
    std::vector<Message> received;
};

// A screen widget that keeps what it is sent.
class RecordingWidget : public GUI::Widget
{
public:
    explicit RecordingWidget(const std::string& name) : GUI::Widget(name) {}
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

// The level's layer with a recording level widget, and the results' layer
// with a recording "Statistic", both filed with the GUI manager (which
// owns them).
inline void AddLevelLayers(RecordingLevelWidget*& widget, RecordingWidget*& results)
{
    Layer* field = new Layer("ISpyField");
    widget = new RecordingLevelWidget;
    field->addWidget(widget);
    Core::guiManager.addLayer(field);
    Layer* statistic = new Layer("ISpyStatistic");
    results = new RecordingWidget("Statistic");
    statistic->addWidget(results);
    Core::guiManager.addLayer(statistic);
}

class LevelLife : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.file(""));
        UserDataPath = folder_.file("user") + "/";
        log = std::make_unique<GlobalLogCapture>();
        Core::LuaInit();
        Core::DoString("function GetISpyParameters(level) return { complexMin = 0.25, complexMax = 0.75, "
                       "countPhotoHint = 0, countMagnetHint = 0, countCoins = 0, customerAtLevel = 3, "
                       "groupCustomer = 0, accCount = 0, interestingCount = 0, Money_Collector = 200, "
                       "Money_Hint = 10, Money_Base = 20, Money_1_Heart = 5, Money_2_Heart = 10, Money_3_Heart = 15, "
                       "Money_Base_Excess = 5, Money_Field_Coin = 5, Time_1_Heart = 40, Time_2_Heart = 30, Time_3_Heart = 20, "
                       "Relax_Time_1_Heart = 40, Relax_Time_2_Heart = 30, Relax_Time_3_Heart = 20 } end");
        state.info.UpdateISpyParameters();

        savedObserver_ = Core::effectObserver;
        observer = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer.get();
        EffectLibrary::Instance().clear();
        write("effects.xml", "<Effects version='2'><Effect name='LevelComplete1'><ParticleSystem name='s' "
                             "numOfParticles='2' lifeInitial='0.3' startTime='0.05' needStartDeadCounter='true' "
                             "deadCountTime='0.1'/></Effect></Effects>");
        EXPECT_TRUE(EffectLibrary::Instance().loadXml(folder_.file("effects.xml"), "LevelLife"));

        write("texts.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data>"
                           "</Cell><Cell><Data>English</Data></Cell></Row>" +
                               TextRow("ISpyCustomers", "Served #customer# of #customers#") +
                               TextRow("Hi", "Welcome") + TextRow("Thanks", "Here are #MONEY# coins") +
                               "</Table></Worksheet></Workbook>");
        EXPECT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml("texts.xml", false));
        write("DialogBeforeCollector.xml",
              "<DialogsFile><Dialogs Name='Hello'><Phrase nameWindow='Talk' textId='Hi'/></Dialogs>"
              "<Dialogs Name='Thanks'><Phrase nameWindow='Talk' textId='Thanks'/></Dialogs></DialogsFile>");
        write("Tutorial_HO.xml", "<Tutorial><tutorials><tutorial_info name='TrainISpyHello2'/>"
                                 "<tutorial_info name='TrainISpyTermo2'/><tutorial_info name='StepA'/>"
                                 "</tutorials></Tutorial>");
        write("s.txt", "");
        const char* ids[] = {"Plain", "Greeted", "Lost", "Gift", "Quiet", "Forgot", "Other"};
        for (const char* id : ids) {
            write(std::string("levels/") + id + ".xml", "<level><objects/></level>");
            write(std::string("levels/complex/") + id + "_complex.xml", "<complexity/>");
        }
        write("Levels.xml",
              "<Levels><LevelMap>" + Level("Plain") + Level("Greeted", "dialog='Hello'") +
                  Level("Lost", "dialog='Nowhere'") + Level("Gift", "dialog2='Thanks' count='10'") +
                  Level("Quiet", "count='10'") + Level("Forgot", "dialog2='Nowhere' count='10'") + Level("Other") +
                  "</LevelMap><LevelVariant><Level id='Den' first='Plain' collector='Gift'/>"
                  "<Level id='Attic' first='Other'/></LevelVariant><IterLevel><I1><Level level='0' id='Den'/>"
                  "<Level level='1' id='Attic'/></I1><I2/><I3/><I4/><I5/></IterLevel></Levels>");
        write("ISpySettings.xml", "<ISpySettings><DefaultCount value='8'/><Interface><Layers/></Interface>"
                                  "<ScaleSpline><Point x='1'/><Point x='1'/></ScaleSpline>"
                                  "<FlyScaleSpline><Point x='1'/><Point x='0.5'/></FlyScaleSpline><Desk><Customers>" +
                                      Place(40) + Place(200) + Place(360) + "</Customers></Desk></ISpySettings>");

        // The interface's frame pictures, a pixel each, so that drawing
        // frames logs nothing.
        for (const char* id : {"ISpyPanel", "ISpyLeftFrame", "ISpyTopFrame", "ISpyRightFrame", "ISpyBottomFrame",
                               "ISpyMoneyFrame"})
            picture(id, 1, 1, 0xFF000000u);

        AddLevelLayers(widget, results);
        Core::messageManager.ClearAll();
        math::SeedRandom(5);
        LevelState = LevelState::Idle;
        widget->AcceptMessage(Message("FirstStartLayer"));
    }

    void TearDown() override
    {
        Core::guiManager.clear();
        Core::messageManager.ClearAll();
        Core::ResourceManagerImpl::Instance().ClearTexts();
        EffectLibrary::Instance().clear();
        Core::effectObserver = savedObserver_;
        observer.reset();
        Core::DoString("GetISpyParameters = nil");
        UserDataPath.clear();
        LevelState = LevelState::Idle;
        ISpyCollectorLevel = 0;
        ISpyTestMode = false;
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    // A frame of the screen: the widget drawn (which lets its effects run),
    // the effects advanced, the widget updated.
    void frame(float dt = 0.05f)
    {
        clear();
        widget->Draw();
        observer->Update(dt);
        widget->Update(dt);
    }
    // Frames until the stage changes, at most the given time.
    void framesWhile(int stage, float seconds)
    {
        for (float t = 0.0f; t < seconds && LevelState == stage; t += 0.05f)
            frame();
    }
    // A w x h picture of one colour filed under the id, kept for the run
    // (the first test to ask for an id decides its picture).
    static void picture(const std::string& id, int w, int h, uint32_t argb)
    {
        static TempFolder* pictures = new TempFolder;
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        if (textures.Contains(id))
            return;
        const std::string path =
            WritePicture(*dev, pictures->file(id + ".png"), w, h, [argb](int, int) { return argb; });
        Render::Texture* texture = Render::Texture::TextureFromPath(path, true).release();
        texture->Upload(true);
        textures.Add(id, texture, path, "LevelLife");
    }
    void send(const std::string& name, const std::string& data = "") { widget->AcceptMessage(Message(name, data)); }
    // The names of the messages queued for the screen on top, in order.
    static std::vector<std::string> queued()
    {
        std::vector<std::string> names;
        while (Core::messageManager.hasMessages())
            names.push_back(Core::messageManager.popMessage().getPublisher());
        return names;
    }
    int local(const std::string& name) const { return state.info.getLocalInt(name, 0); }
    bool logHas(const std::string& text) const { return log->logged().find(text) != std::string::npos; }
    std::string logged() const { return log->logged(); }

    void write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder_.file(name);
        std::filesystem::create_directories(path.parent_path());
        WriteAll(path.string(), text);
    }

    ScopedGameInfo state;
    std::unique_ptr<GlobalLogCapture> log;
    std::unique_ptr<Core::EffectObserver> observer;
    RecordingLevelWidget* widget = nullptr; // the layer registry's
    RecordingWidget* results = nullptr;     // the layer registry's

private:
    static std::string TextRow(const std::string& id, const std::string& english)
    {
        return "<Row><Cell><Data>" + id + "</Data></Cell><Cell/><Cell><Data>" + english + "</Data></Cell></Row>";
    }
    static std::string Level(const std::string& id, const std::string& extra = "")
    {
        return "<level id='" + id + "' path='levels/" + id + ".xml' soundFile='s.txt' musicFile='m' " + extra + "/>";
    }
    static std::string Place(int y)
    {
        return "<Customer x='10' y='" + std::to_string(y) + "' pause_start='0'><Text x='100' y='70'/></Customer>";
    }

    std::filesystem::path saved_;
    TempFolder folder_;
    Core::EffectObserver* savedObserver_ = nullptr;
};
