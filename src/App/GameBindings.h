#pragma once
// The game state's script classes: "DataStore", a player's typed store, and
// "GameInfo", whose methods are bound in three groups, each in a source of
// its own (luabind registrations are slow to compile).
#include <luabind/class.hpp>
#include <luabind/scope.hpp>

#include "App/GameInfo.h"

luabind::scope DataStoreClass();
luabind::scope GameInfoClass();

// The groups of "GameInfo"'s methods: values and players; options and flags;
// progress and random choices.
void BindGameInfoValuesAndPlayers(luabind::class_<GameInfo>& c);
void BindGameInfoOptions(luabind::class_<GameInfo>& c);
void BindGameInfoProgress(luabind::class_<GameInfo>& c);
