#pragma once
// What the results-effect tests share: the headless device, two looping
// tones registered as the fly and landing sounds and one tone under each
// sample name the tips and fly-ins play, an effect bank with the two landing
// effects and the endless tips glint, block fonts of the results font names
// whose glyphs are solid cells of known size, the money texts "$" and "!",
// five tips, and small layers "ISpyStatistic" (with its caption and two
// arrows) and "ISpyField" whose widgets record what they are sent. Every
// effect is driven on a fixed step clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "GUI/Widget.h"
#include "MM/MM.h"
#include "MM/OggFiles.h"
#include "Render/Font.h"
#include "Render/TextTable.h"
#include "Results/Money.h"
#include "Results/StatEffect.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

// The glyph cells: "Stat_Total_Money" and "Stat_Text" 8 x 16, "Stat_Money" 6 x 12,
// the tips' "TextInPanel" 6 x 18 and "Tip_Tall" 6 x 30; a space is a quarter
// of the line height wide.
constexpr int kTotalGlyph = 8, kTotalHeight = 16;
constexpr int kMoneyGlyph = 6, kMoneyHeight = 12;
constexpr int kTipGlyph = 6, kTipHeight = 18, kTallTipHeight = 30;

// The tips of the text tables: "Tip1" ten letters in "TextInPanel", "Tip2"
// two, "Tip3" three lines "ABC", "DEFG", "HI" in "Tip_Tall", "Tip4" six
// letters and "Tip5" two; all centred on the anchor both ways.
inline const char* const kTipTexts[] = {"ABCDEFGHIJ", "AB", "ABC\nDEFG\nHI", "CDCDCD", "EF"};

// A widget that keeps every message it is sent, every query it is asked and
// every mouse-down it is given;
// a query is answered with `answer` as its data, as the board answers
// "IsBonusLevel".
class RecordingWidget : public GUI::Widget
{
public:
    explicit RecordingWidget(const std::string& name) : GUI::Widget(name) {}
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    bool MouseDown(IPoint point) override
    {
        clicks.push_back(point);
        return false;
    }
    Message QueryState(const Message& message) override
    {
        queried.push_back(message);
        return Message(message.getPublisher(), answer);
    }
    int count(const std::string& name) const
    {
        return int(std::count_if(received.begin(), received.end(), [&](const Message& m) { return m.is(name); }));
    }
    std::vector<Message> received;
    std::vector<Message> queried;
    std::vector<IPoint> clicks;
    std::string answer;
};

class ResultsTest : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        if (folder)
            return;
        folder = std::make_unique<TempFolder>();

        const std::string tone = OggFiles::TempFolder() + "/results-tone.ogg";
        OggFiles::WriteTone(tone, 1, 22050, 2.0);
        ASSERT_TRUE(MM::Manager::Instance().AddSample("StatFly", tone, MM::ModeDecode, 8, 1.0f, "", 0, 0.0f, true));
        ASSERT_TRUE(MM::Manager::Instance().AddSample("StatLand", tone, MM::ModeDecode, 8, 1.0f, "", 0, 0.0f, true));
        for (const char* sample : {"StatisticLineTips", "StatisticsMoneyFly", "StatisticCounter", "StatisticsTimeFly",
                                   "StatisticsBoom"})
            ASSERT_TRUE(MM::Manager::Instance().AddSample(sample, tone, MM::ModeDecode, 8, 1.0f, "", 0, 0.0f, true));

        WriteAll(folder->file("bank.xml"), "<Effects version=\"2\"><Effect name=\"TotalEff\"/>"
                                           "<Effect name=\"TrophyEff\"/>"
                                           "<Effect name=\"TipEff\"><ParticleSystem name=\"glints\"/></Effect>"
                                           "</Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder->file("bank.xml"), "Results"));

        WritePicture(*dev, folder->file("cell.png"), 8, 16, [](int, int) { return 0xFFFFFFFFu; });
        registerBlockFont("Stat_Total_Money", kTotalGlyph, kTotalHeight);
        registerBlockFont("Stat_Text", kTotalGlyph, kTotalHeight);
        registerBlockFont("Stat_Money", kMoneyGlyph, kMoneyHeight);
        registerBlockFont("TextInPanel", kTipGlyph, kTipHeight);
        registerBlockFont("Tip_Tall", kTipGlyph, kTallTipHeight);

        std::string tips;
        for (int i = 0; i < 5; ++i) {
            std::string text = kTipTexts[i];
            for (std::size_t at; (at = text.find('\n')) != std::string::npos;)
                text.replace(at, 1, "&#10;");
            tips += "<Row><Cell><Data>Tip" + std::to_string(i + 1) + "</Data></Cell><Cell><Data>font=" +
                    (i == 2 ? "Tip_Tall" : "TextInPanel") + " valign=center</Data></Cell><Cell><Data>" + text +
                    "</Data></Cell></Row>";
        }

        WriteAll(folder->file("texts.xml"),
                 "<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
                 "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell><Cell><Data>English</Data></Cell></Row>"
                 "<Row><Cell><Data>MoneyPrefix</Data></Cell><Cell/><Cell><Data>$</Data></Cell></Row>"
                 "<Row><Cell><Data>MoneySuffix</Data></Cell><Cell/><Cell><Data>!</Data></Cell></Row>"
                 "<Row><Cell><Data>TrophyCaption</Data></Cell><Cell/><Cell><Data>Best</Data></Cell></Row>" +
                     tips + "</Table></ss:Worksheet></Workbook>");
        ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml(folder->file("texts.xml"), true));
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        log = std::make_unique<GlobalLogCapture>();
        savedObserver = Core::effectObserver;
        observer = new Core::EffectObserver();
        Core::effectObserver = observer;
        StatMoneySkipFlag = false;

        statistic = new Layer("ISpyStatistic");
        caption = new RecordingWidget("Caption");
        statistic->addWidget(caption);
        leftArrow = new RecordingWidget("Stat_Left_Arrow");
        statistic->addWidget(leftArrow);
        rightArrow = new RecordingWidget("Stat_Right_Arrow");
        statistic->addWidget(rightArrow);
        Core::guiManager.addLayer(statistic);
        Layer* board = new Layer("ISpyField");
        field = new RecordingWidget("ISpyField");
        board->addWidget(field);
        Core::guiManager.addLayer(board);
    }

    void TearDown() override
    {
        sound().Stop();
        Core::guiManager.clear();
        delete observer;
        Core::effectObserver = savedObserver;
        StatMoneySkipFlag = false;
        log.reset();
        DeviceTest::TearDown();
    }

public:
    // A picture of solid white cells, 8 x 16, by its path as texture id.
    static std::string cellPicture() { return folder->file("cell.png"); }

    // Describes "chip_coin": 36 solid white frames of 46 x 46. The resources
    // keep it for the rest of the program, so only tests that want the coin
    // ask for it.
    static void describeCoinAnimation()
    {
        if (Core::ResourceManagerImpl::Instance().animationMap().Contains("chip_coin"))
            return;
        const std::string sheet = folder->file("chip.png");
        WritePicture(*dev, sheet, 6 * 46, 6 * 46, [](int, int) { return 0xFFFFFFFFu; });
        std::string description = "<Resources><Animations group=\"Results\"><animation id=\"chip_coin\" texture=\"" +
                                  sheet + "\"><frames width=\"46\" height=\"46\" count=\"36\"/>"
                                          "<playback loop=\"true\" fps=\"12\"/></animation></Animations></Resources>";
        description.push_back('\0');
        Core::ResourceManagerImpl::Instance().LoadDescriptionText(&description[0]);
    }

protected:
    static MM::Manager& sound() { return MM::Manager::Instance(); }
    // Voices started of a sample since the last Stop (the tones outlast every test).
    static int plays(const std::string& sample) { return std::max(0, sound().voiceCountOf(sample)); }

    // Reads the effect from an element given as text.
    static void initFrom(StatEffect& effect, const std::string& xml)
    {
        withElement(xml, [&](const Core::XmlNode* element) { effect.Init(element); });
    }
    // Loads a fly-in from an element given as text.
    template <class FlyIn>
    static void loadFrom(FlyIn& flyIn, const std::string& xml)
    {
        withElement(xml, [&](const Core::XmlNode* element) { flyIn.Load(element); });
    }
    // Hands the element given as text to read, while its document lives.
    template <class Read>
    static void withElement(const std::string& xml, Read read)
    {
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<> doc;
        doc.parse<0>(text.data());
        read(doc.first_node());
    }

    // n updates of dt seconds each, of an effect or a fly-in.
    template <class Animated>
    static void steps(Animated& effect, float dt, int n)
    {
        for (int i = 0; i < n; ++i)
            effect.Update(dt);
    }

    std::string logged() const { return log->logged(); }
    static std::size_t count(const std::string& haystack, const std::string& needle)
    {
        return GlobalLogCapture::count(haystack, needle);
    }

    std::unique_ptr<GlobalLogCapture> log;
    Core::EffectObserver* savedObserver = nullptr;
    Core::EffectObserver* observer = nullptr;
    Layer* statistic = nullptr;     // owned by the layer registry
    RecordingWidget* caption = nullptr;
    RecordingWidget* leftArrow = nullptr;
    RecordingWidget* rightArrow = nullptr;
    RecordingWidget* field = nullptr;

    static inline std::unique_ptr<TempFolder> folder;

private:
    // The digits, '$', '!' and the letters of "Best" and "A" to "J" as solid
    // cells of the picture.
    static void registerBlockFont(const std::string& name, int width, int height)
    {
        const std::string base = folder->file(name);
        WritePicture(*dev, base + ".png", width, height, [](int, int) { return 0xFFFFFFFFu; });
        const std::string codes = "0123456789$!BestACDEFGHIJ";
        std::string fnt = "info face=\"" + name + "\"\ncommon lineHeight=" + std::to_string(height) +
                          " base=" + std::to_string(height) + " scaleW=" + std::to_string(width) +
                          " scaleH=" + std::to_string(height) + " pages=1 packed=0\npage id=0 file=\"" + name +
                          ".png\"\nchars count=" + std::to_string(codes.size()) + "\n";
        for (char c : codes)
            fnt += "char id=" + std::to_string(int(c)) + " x=0 y=0 width=" + std::to_string(width) +
                   " height=" + std::to_string(height) + " xoffset=0 yoffset=0 xadvance=" + std::to_string(width) +
                   " page=0 chnl=0\n";
        WriteAll(base + ".fnt", fnt);
        Render::FontLoadRecord record;
        record.name = name;
        Render::Font::LoadFnt(record, base, true, 0);
        Render::RegisterFont(record);
        ASSERT_TRUE(Render::IsFontLoaded(name));
    }
};
