#pragma once
// The script functions that drive the current dog: its walk or run, its
// walk to a hall position, its animations, its random walks and ball game,
// and the name the player gave it. Without a current dog they do nothing
// (the name is stored all the same).
#include <string>

#include <luabind/scope.hpp>

#include "math/IPoint.h"

void Dog_WalkTo(const IPoint& target, int arrow, float timeScale, bool run);
void Dog_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale);
void Dog_PlayAnim(const std::string& name, float speed, int count, bool mirror);
void Dog_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror);
void Dog_RunRandomWalking(int count);
void Dog_FastFinishCurrentBehav();
void Dog_RunPlayBall();
// The active player's "DogName", and the texts that show it.
void Dog_SetName(const std::string& name);

// Their registration, for the module of the game's functions.
luabind::scope DogFunctions();
