// The demo data the results effects ask for by name: the landing effects of
// the demo bank burst and then end by themselves (a plate keeps its effects
// as long as it is drawn), the tips' glint trail runs until told to finish,
// and the fonts, money texts, tips, coin animation and samples are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "Render/Font.h"
#include "Render/TextTable.h"
#include "GUI/TText.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Runs each test from the data folder, since the files and the paths written inside them are
// relative to it. The tests read the data with the program's own loaders or as plain XML, and need
// no device.
class ResultsDemoData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working directory belongs to the whole process. The old one is noted before the
        // change so that TearDown can give it back to the tests that follow.
        saved = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    }
    void TearDown() override { std::filesystem::current_path(saved); }

    std::filesystem::path saved;
};

// The child of that tag whose attribute key has the value, or null.
const TiXmlElement* Named(const TiXmlElement* parent, const char* tag, const char* key, const std::string& value)
{
    // A null parent gives null, so a missing section can be passed straight in and shows up as a
    // missing element. The value is a std::string, so the comparison is of text, not of pointers.
    for (const TiXmlElement* e = parent ? parent->FirstChildElement(tag) : nullptr; e; e = e->NextSiblingElement(tag))
        if (e->Attribute(key) && e->Attribute(key) == value)
            return e;
    return nullptr;
}

// The effect of that name in the demo bank, reset; null when it is not there.
std::unique_ptr<ParticleEffect> DemoEffect(const std::string& name)
{
    TiXmlDocument bank;
    if (!bank.LoadFile("effects/Demo.xml"))
        return nullptr;
    // The element belongs to the bank, which goes away on return, so the effect has to be read
    // from it here.
    const TiXmlElement* element = Named(bank.RootElement(), "Effect", "name", name);
    auto effect = std::make_unique<ParticleEffect>("Common");
    // A missing name and an effect that can't be read both give null, which the tests catch with
    // one assertion.
    if (!element || !effect->readXml(element, 2))
        return nullptr;
    effect->Reset();
    return effect;
}

// Frames of 1/60 s until the effect is over, 600 at most.
int FramesToFinish(ParticleEffect& effect)
{
    int frames = 0;
    // The limit is ten seconds of frames. An effect that never ends returns 600 and so fails the
    // callers' upper bounds instead of hanging them.
    while (!effect.isFinished() && frames < 600) {
        effect.Update(1.0f / 60.0f);
        ++frames;
    }
    return frames;
}

TEST_F(ResultsDemoData, LandingEffectsBurstAndEndByThemselves)
{
    for (const char* name : {"TotalEff", "TrophyEff"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ParticleEffect> effect = DemoEffect(name);
        ASSERT_NE(effect, nullptr);
        // Checked before the frames are counted: an endless system would keep the effect alive to
        // the limit, and this tells why.
        EXPECT_FALSE(effect->hasEndlessSystem());
        const int frames = FramesToFinish(*effect);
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
    // The text is put together from prefix, number and suffix: "$", "250" and " coins". The same
    // text then serves to check the letters of the fonts.
    const std::string money = table.GetText("MoneyPrefix")->getText() + "250" + table.GetText("MoneySuffix")->getText();
    EXPECT_EQ(money, "$250 coins") << "the suffix keeps its blank";

    TiXmlDocument fonts;
    ASSERT_TRUE(fonts.LoadFile("Fonts.xml"));
    for (const std::string name : {"Stat_Total_Money", "Stat_Money", "Stat_Text"}) {
        SCOPED_TRACE(name);
        const TiXmlElement* font = Named(fonts.RootElement()->FirstChildElement("Fonts"), "font", "name", name);
        ASSERT_NE(font, nullptr);
        Render::FontLoadRecord record;
        // Loading only the description of the font is enough, as the record lists the characters
        // the font has.
        Render::Font::LoadFnt(record, font->Attribute("path"), false, 0);
        for (char c : money) {
            // A blank is the font's space width, not a letter of its own.
            if (c == ' ')
                continue;
            const bool found = std::any_of(record.chars.begin(), record.chars.end(),
                                           [c](const Render::FontChar& g) { return g.code == c; });
            EXPECT_TRUE(found) << "'" << c << "'";
        }
    }
}

TEST_F(ResultsDemoData, EveryTipIsThereInAFontThatHasItsLetters)
{
    TiXmlDocument game;
    ASSERT_TRUE(game.LoadFile("GameInfo.xml"));
    const TiXmlElement* count =
        Named(game.RootElement()->FirstChildElement("GameInfo"), "DataElem", "name", "NumOfTips");
    ASSERT_NE(count, nullptr);
    // The game's own count decides how many tips are checked, so a tip added to the data is
    // covered without a change here.
    const int tips = std::stoi(count->Attribute("value"));
    EXPECT_GE(tips, 5);

    TiXmlDocument fonts;
    ASSERT_TRUE(fonts.LoadFile("Fonts.xml"));
    const TiXmlElement* font = Named(fonts.RootElement()->FirstChildElement("Fonts"), "font", "name", "TextInPanel");
    ASSERT_NE(font, nullptr);
    Render::FontLoadRecord record;
    Render::Font::LoadFnt(record, font->Attribute("path"), false, 0);
    // The line height and the offset used by the tips box belong together: 18 / 2 = 9. Another
    // font height would shift the written lines.
    EXPECT_EQ(record.height, 18) << "the box writes its lines 9 pixels per line higher: half a line";

    Render::TextTable table;
    ASSERT_TRUE(table.LoadTextTableXml("text/Texts.xml", false));
    // The ids count from 1, so the last tip is "Tip" followed by the count itself.
    for (int i = 1; i <= tips; ++i) {
        SCOPED_TRACE(i);
        const std::string id = "Tip" + std::to_string(i);
        ASSERT_TRUE(table.HasText(id));
        for (char c : table.GetText(id)->getSource()) {
            if (c == ' ')
                continue;
            // A plain char may be signed, and a letter above 127 would then be negative and match
            // no glyph code; the cast prevents that.
            const bool found = std::any_of(record.chars.begin(), record.chars.end(),
                                           [c](const Render::FontChar& g) { return g.code == static_cast<unsigned char>(c); });
            EXPECT_TRUE(found) << "'" << c << "'";
        }
    }
    // One text past the count would be a tip that the count leaves out, so text and count have to
    // be changed together.
    EXPECT_FALSE(table.HasText("Tip" + std::to_string(tips + 1)));
}

TEST_F(ResultsDemoData, TipGlintRunsUntilToldToFinish)
{
    std::unique_ptr<ParticleEffect> effect = DemoEffect("TipEff");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->hasEndlessSystem());
    // 180 frames are three seconds, longer than either landing effect may last.
    for (int frame = 0; frame < 180; ++frame)
        effect->Update(1.0f / 60.0f);
    EXPECT_FALSE(effect->isFinished()) << "a line of a long tip takes its time";
    effect->Finish();
    // The frames are counted from Finish on. After it the effect still has to run until its
    // remaining particles are gone, 90 frames being a second and a half.
    EXPECT_LT(FramesToFinish(*effect), 90) << "its last glints are gone within a second and a half";
}

TEST_F(ResultsDemoData, CoinAnimationAndSamplesAreDescribed)
{
    TiXmlDocument resources;
    ASSERT_TRUE(resources.LoadFile("Resources.xml"));
    const TiXmlElement* coin = nullptr;
    // The file may hold several Animations sections; the search goes through them and stops at the
    // first that has the coin.
    for (const TiXmlElement* section = resources.RootElement()->FirstChildElement("Animations"); section && !coin;
         section = section->NextSiblingElement("Animations"))
        coin = Named(section, "animation", "id", "chip_coin");
    ASSERT_NE(coin, nullptr);
    // Frames count from 0, so frame 35 needs at least 36 of them.
    EXPECT_GE(std::stoi(coin->FirstChildElement("frames")->Attribute("count")), 36) << "it spins on frames 18 to 35";
    EXPECT_TRUE(std::filesystem::exists(coin->Attribute("texture")));

    const TiXmlElement* sounds = resources.RootElement()->FirstChildElement("Sounds");
    // A missing Sounds section gives null for each id, so the assertion below reports it by name.
    for (const char* id : {"StatisticLineTips", "StatisticsMoneyFly", "StatisticCounter", "StatisticsTimeFly"}) {
        SCOPED_TRACE(id);
        const TiXmlElement* sample = Named(sounds, "sample", "id", id);
        ASSERT_NE(sample, nullptr);
        EXPECT_TRUE(std::filesystem::exists(sample->Attribute("path")));
    }
}

} // namespace
