#pragma once
// Fixtures for the garden tests: a folder of the test's own that is the
// working folder (where the garden reads its files), the program's log
// captured, a game state with one player, and a garden made from XML text.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "Garden/Garden.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"

class GardenFolder
{
public:
    GardenFolder() : saved(std::filesystem::current_path()) { std::filesystem::current_path(folder.file("")); }
    ~GardenFolder() { std::filesystem::current_path(saved); }
    GardenFolder(const GardenFolder&) = delete;
    GardenFolder& operator=(const GardenFolder&) = delete;

    void write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder.file(name);
        std::filesystem::create_directories(path.parent_path());
        WriteAll(path.string(), text);
    }
    std::string read(const std::string& name) const { return ReadAll(folder.file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder.file(name)); }
    std::string file(const std::string& name) const { return folder.file(name); }

private:
    TempFolder folder;
    std::filesystem::path saved;
};

// A "Purchases.xml" of the three sections' inner text.
inline std::string SceneFile(const std::string& objects, const std::string& purchases = "",
                             const std::string& winter = "")
{
    return "<Scene><Objects>" + objects + "</Objects><Purchases>" + purchases + "</Purchases><Winter>" + winter +
           "</Winter></Scene>";
}

// An object element of a kind that needs no picture.
inline std::string PlainObject(const std::string& name, const std::string& more = "",
                               const std::string& type = "staticTexture")
{
    return "<Object name='" + name + "' type='" + type + "' texID='' " + more + "/>";
}

// A garden in the test's folder with its log and game state.
class GardenTest : public ::testing::Test
{
protected:
    void TearDown() override { garden.reset(); }

    Garden& makeGarden()
    {
        garden = std::make_unique<Garden>("Garden", static_cast<const Core::XmlNode*>(nullptr));
        return *garden;
    }
    GardenObject* object(const std::string& name) const
    {
        auto it = garden->objects.find(name);
        return it == garden->objects.end() ? nullptr : it->second;
    }

    GardenFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
    std::unique_ptr<Garden> garden;
};
