#pragma once
// A game state of the test's own in place of the program's one, with an
// active player, put back when the scope ends. For tests that link the game.
#include "App/GameInfo.h"

class ScopedGameInfo
{
public:
    explicit ScopedGameInfo(const std::string& player = "Ann") : saved(gameInfo)
    {
        gameInfo = &info;
        if (!player.empty())
            info.AddNewPlayer(player);
    }
    ~ScopedGameInfo() { gameInfo = saved; }
    ScopedGameInfo(const ScopedGameInfo&) = delete;
    ScopedGameInfo& operator=(const ScopedGameInfo&) = delete;

    GameInfo info;

private:
    GameInfo* saved;
};
