#pragma once
// Fixtures of the more-games tests: the headless device with a game state of
// the test's own, whose link table the test fills, in an install folder of
// its own (data/ the working folder, screenbranding/ beside it), with
// picture files written into the data folder.
#include <filesystem>
#include <string>

#include "ExtrasTestSupport.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

class MoreGamesTest : public ExtrasDeviceTest
{
protected:
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        std::filesystem::create_directories(install.file("data"));
        std::filesystem::create_directories(install.file("screenbranding/advertisement"));
        std::filesystem::current_path(install.file("data"));
    }

    // A file of the data folder.
    void writeData(const std::string& name, const std::string& text) const { install.write("data/" + name, text); }
    // A file of the advertisement folder beside it.
    void writeBranding(const std::string& name, const std::string& text) const
    {
        install.write("screenbranding/advertisement/" + name, text);
    }
    // A solid w x h picture file of that colour in the data folder; its data
    // path back.
    std::string pictureFile(const std::string& name, int w, int h, Rgb colour) const
    {
        WritePicture(*dev, install.file("data/" + name), w, h, [colour](int, int) { return OpaqueArgb(colour); });
        return name;
    }
    void link(const std::string& name, const std::string& address) { game.info.links[name] = address; }

    ScopedGameInfo game;
    WorkingFolder install; // the working folder again when the test ends
};
