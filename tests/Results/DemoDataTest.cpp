// The demo data the results effects ask for by name: the landing effects of
// the demo bank burst and then end by themselves (a plate keeps its effects
// as long as it is drawn), and the fonts and money texts are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <tinyxml.h>

#include "Render/Font.h"
#include "Render/TextTable.h"
#include "GUI/TText.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

class ResultsDemoData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    }
    void TearDown() override { std::filesystem::current_path(saved); }

    std::filesystem::path saved;
};

TEST_F(ResultsDemoData, LandingEffectsBurstAndEndByThemselves)
{
    TiXmlDocument bank;
    ASSERT_TRUE(bank.LoadFile("effects/Demo.xml"));
    for (const char* name : {"TotalEff", "TrophyEff"}) {
        SCOPED_TRACE(name);
        const TiXmlElement* element = bank.RootElement()->FirstChildElement("Effect");
        while (element && std::string(element->Attribute("name")) != name)
            element = element->NextSiblingElement("Effect");
        ASSERT_NE(element, nullptr);
        ParticleEffect effect("Common");
        ASSERT_TRUE(effect.readXml(element, 2));
        EXPECT_FALSE(effect.hasEndlessSystem());
        effect.Reset();
        int frames = 0;
        while (!effect.isFinished() && frames < 600) {
            effect.Update(1.0f / 60.0f);
            ++frames;
        }
        EXPECT_GT(frames, 30) << "shows for half a second at least";
        EXPECT_LT(frames, 150) << "and is gone within two and a half";
    }
}

TEST_F(ResultsDemoData, MoneyTextsAndFontsAreThere)
{
    Render::TextTable table;
    ASSERT_TRUE(table.LoadTextTableXml("text/Texts.xml", false));
    ASSERT_TRUE(table.HasText("MoneyPrefix"));
    ASSERT_TRUE(table.HasText("MoneySuffix"));
    const std::string money = table.GetText("MoneyPrefix")->getText() + "250" + table.GetText("MoneySuffix")->getText();
    EXPECT_EQ(money, "$250");

    TiXmlDocument fonts;
    ASSERT_TRUE(fonts.LoadFile("Fonts.xml"));
    for (const std::string name : {"Stat_Total_Money", "Stat_Money", "Stat_Text"}) {
        SCOPED_TRACE(name);
        const TiXmlElement* font = fonts.RootElement()->FirstChildElement("Fonts")->FirstChildElement("font");
        while (font && font->Attribute("name") != name)
            font = font->NextSiblingElement("font");
        ASSERT_NE(font, nullptr);
        Render::FontLoadRecord record;
        Render::Font::LoadFnt(record, font->Attribute("path"), false, 0);
        for (char c : money) {
            const bool found = std::any_of(record.chars.begin(), record.chars.end(),
                                           [c](const Render::FontChar& g) { return g.code == c; });
            EXPECT_TRUE(found) << "'" << c << "'";
        }
    }
}

} // namespace
