#pragma once
// The garden's drawing tests: the shared headless device, cleared to black
// for each test, in a folder of the test's own (where the garden reads its
// files) with the log captured and a game state of one player.
#include "GardenTestSupport.h"

#include "Scene/SceneDrawingTest.h"

class GardenFrameTest : public SceneDrawingTest
{
protected:
    GardenFolder gardenFolder;
    GlobalLogCapture log;
    ScopedGameInfo game;
};
