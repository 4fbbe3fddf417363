#pragma once
// Fixtures for the hidden-object screen: a working folder of the test's own
// where the screen reads "Levels.xml" and "ISpySettings.xml", a game state
// with one player, the log captured, and level lists written from their
// three sections.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "Support/ScopedGameInfo.h"

// Five iteration sets of one name each, so that a list needs no more to be
// complete.
inline std::string FiveIterations()
{
    std::string sets;
    for (int i = 1; i <= 5; ++i)
        sets += "<Iter" + std::to_string(i) + "><Level level=\"0\" id=\"Name" + std::to_string(i) + "\"/></Iter" +
                std::to_string(i) + ">";
    return sets;
}

// A level list of the three sections' contents.
inline std::string LevelsXml(const std::string& levelMap, const std::string& variants = "",
                             const std::string& iterations = FiveIterations())
{
    return "<Levels><LevelMap>" + levelMap + "</LevelMap><LevelVariant>" + variants + "</LevelVariant><IterLevel>" +
           iterations + "</IterLevel></Levels>";
}

// A level element with the attributes every level needs, then the extra ones.
inline std::string Level(const std::string& id, const std::string& extra = "", const std::string& children = "")
{
    return "<level id=\"" + id + "\" path=\"levels/" + id + ".xml\" soundFile=\"s.txt\" musicFile=\"m\" " + extra +
           ">" + children + "</level>";
}

// A settings file with the required sections; `more` goes inside the root.
inline std::string SettingsXml(const std::string& defaultCount = "8", const std::string& more = "")
{
    return "<ISpySettings><DefaultCount value=\"" + defaultCount +
           "\"/><Interface><Layers/></Interface><ScaleSpline><Point x=\"1\"/><Point x=\"2\"/></ScaleSpline>"
           "<FlyScaleSpline><Point x=\"1\"/><Point x=\"0.5\"/></FlyScaleSpline>" +
           more + "</ISpySettings>";
}

// The screen's own files that every test needs: an empty dialog file and
// the counter text "ISpyCustomers" in the text table (emptied at the end).
class ISpyTest : public ::testing::Test
{
protected:
    ISpyTest() : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder_.file(""));
        write("DialogBeforeCollector.xml", "<DialogsFile/>");
        write("texts.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data>"
                           "</Cell><Cell><Data>English</Data></Cell></Row><Row><Cell><Data>ISpyCustomers</Data>"
                           "</Cell><Cell/><Cell><Data>Served #customer# of #customers#</Data></Cell></Row></Table>"
                           "</Worksheet></Workbook>");
        EXPECT_TRUE(Core::ResourceManagerImpl::Instance().LoadTextTableXml("texts.xml", false));
    }
    ~ISpyTest() override
    {
        Core::ResourceManagerImpl::Instance().ClearTexts();
        std::filesystem::current_path(saved_);
    }

    // A file of the working folder, its folders made.
    void write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder_.file(name);
        std::filesystem::create_directories(path.parent_path());
        WriteAll(path.string(), text);
    }
    void remove(const std::string& name) const { std::filesystem::remove(folder_.file(name)); }
    std::string logged() const { return log.logged(); }
    bool logHas(const std::string& text) const { return logged().find(text) != std::string::npos; }
    // Errors logged other than the interface's frame pictures, which the
    // test's folder does not hold.
    int otherErrors() const
    {
        return GlobalLogCapture::count(logged(), "ERROR") - GlobalLogCapture::count(logged(), "Image not found ISpy");
    }
    int assertions() const { return gameInfo->getLocalInt("NumOfAssert", 0); }

    ScopedGameInfo state;
    GlobalLogCapture log;

private:
    std::filesystem::path saved_;
    TempFolder folder_;
};
