#pragma once
// The farmer on the headless device: a game state of the test's own, his
// idle scripts, and a map folder with his settings, no phone dialogs and no
// purchase maps. The test gives the webs he walks on.
#include <memory>

#include "FarmerTestSupport.h"
#include "Support/GameScripting.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

class FarmerOnDevice : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        EnsureGameScripting();
        DefineIdleFarmerLogic();
        game = std::make_unique<ScopedGameInfo>();
        maps = std::make_unique<MapFolder>();
        maps->write(PersParent::kPurchaseMapsFile, "<Maps/>");
        maps->write(LittlePeople::kSettingsFile, FarmerSettingsXml());
        maps->write(LittlePeople::kPhoneDialogFile, "<DialogsFile/>");
    }
    void TearDown() override
    {
        maps.reset();
        game.reset();
        DeviceTest::TearDown();
    }

    std::unique_ptr<ScopedGameInfo> game;
    std::unique_ptr<MapFolder> maps;
};
