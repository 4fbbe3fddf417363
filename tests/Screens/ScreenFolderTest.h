#pragma once
// What the screens' tests share around each test: the headless device, a
// working folder of the suite's own that lasts the whole suite (the suite
// class keeps one apart from the other suites'), the log captured, a game
// state and an effect observer of the test's own, the message queue and the
// sound emptied and the generator seeded.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "App/GameInfo.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalLogCapture.h"
#include "Core/MessageManager.h"
#include "Core/TempFolder.h"
#include "MM/MM.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "math/Random.h"

template <class Suite>
class ScreenFolderTest : public DeviceTest
{
protected:
    // The suite's folder, made by its first test; true that once, when the
    // suite files there what all its tests read.
    static bool makeFolder()
    {
        if (folder)
            return false;
        folder = std::make_unique<TempFolder>();
        return true;
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
        saved = std::filesystem::current_path();
        std::filesystem::current_path(folder->file(""));
        log = std::make_unique<GlobalLogCapture>();
        game = std::make_unique<ScopedGameInfo>();
        savedObserver = Core::effectObserver;
        observer = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer.get();
        Core::messageManager.ClearAll();
        MM::Manager::Instance().Stop();
        math::SeedRandom(1);
    }

    void TearDown() override
    {
        MM::Manager::Instance().Stop();
        Core::messageManager.ClearAll();
        Core::effectObserver = savedObserver;
        observer.reset();
        game.reset();
        log.reset();
        std::filesystem::current_path(saved);
        DeviceTest::TearDown();
    }

    GameInfo& info() { return game->info; }
    std::string logged() const { return log->logged(); }
    static std::size_t count(const std::string& haystack, const std::string& needle)
    {
        return GlobalLogCapture::count(haystack, needle);
    }

    // n updates of dt seconds each.
    template <class Piece>
    static void run(Piece& piece, float dt, int n)
    {
        for (int i = 0; i < n; ++i)
            piece.Update(dt);
    }

    // A fresh black frame with the piece drawn on it.
    template <class Piece>
    static void drawOnly(Piece& piece)
    {
        clear();
        piece.Draw();
    }

    static inline std::unique_ptr<TempFolder> folder;
    std::filesystem::path saved;
    std::unique_ptr<GlobalLogCapture> log;
    std::unique_ptr<ScopedGameInfo> game;
    Core::EffectObserver* savedObserver = nullptr;
    std::unique_ptr<Core::EffectObserver> observer;
};
