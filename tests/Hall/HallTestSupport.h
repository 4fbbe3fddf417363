#pragma once
// Fixtures for the hall tests: a working folder of the test's own where the
// hall reads its files, the program's log captured, a game state with one
// player, and a hall built from the files written there.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Hall/Hall.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

// A "Hall_Purchases.xml" of the two sections' inner text.
inline std::string HallFile(const std::string& objects, const std::string& purchases = "")
{
    return "<Hall><Objects>" + objects + "</Objects><Purchases>" + purchases + "</Purchases></Hall>";
}

// An object element of a kind that needs no picture unless one is named.
inline std::string HallObject(const std::string& name, const std::string& more = "",
                              const std::string& type = "staticTexture")
{
    return "<Object name='" + name + "' type='" + type + "' " + more + "/>";
}

// A "Purchase" element with one "Specimen" per list of object names.
inline std::string HallPurchaseXml(const std::string& name, const std::vector<std::vector<std::string>>& variants,
                                   const std::string& more = "")
{
    std::string text = "<Purchase name='" + name + "' " + more + ">";
    for (const std::vector<std::string>& variant : variants) {
        text += "<Specimen>";
        for (const std::string& object : variant)
            text += "<Object name='" + object + "'/>";
        text += "</Specimen>";
    }
    return text + "</Purchase>";
}

class HallTest : public ::testing::Test
{
protected:
    void TearDown() override { hall.reset(); }

    Hall& makeHall(const std::string& purchasesFile)
    {
        folder.write("Hall_Purchases.xml", purchasesFile);
        return makeHall();
    }
    Hall& makeHall()
    {
        hall.reset();
        hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
        return *hall;
    }
    GardenObject* object(const std::string& name) const { return hall->FindObject(name); }
    int assertions() const { return game.info.getLocalInt("NumOfAssert", 0); }
    bool logHas(const std::string& text) const { return log.logged().find(text) != std::string::npos; }

    WorkingFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
    std::unique_ptr<Hall> hall;
};
