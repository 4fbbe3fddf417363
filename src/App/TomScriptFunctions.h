#pragma once
// The script functions that drive the current Tom: his walks in four gaits,
// his animations and talk, and his behaviours. Without a current Tom they
// do nothing and answer false.
#include <string>

#include <luabind/scope.hpp>

#include "math/IPoint.h"

void Tom_WalkTo(const IPoint& target, int arrow, float timeScale);
void Tom_RunTo(const IPoint& target, int arrow, float timeScale);
void Tom_SlinkTo(const IPoint& target, int arrow, float timeScale);
void Tom_RunChickenTo(const IPoint& target, int arrow, float timeScale);
void Tom_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale);
void Tom_PlayAnim(const std::string& name, float speed, int count, bool mirror);
void Tom_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror);
void Tom_AddTalkAction(float delay, const std::string& textId, bool needAction);
bool Tom_RunRandomWalking(int count, const std::string& phrase);
void Tom_RunSprinkler(const std::string& textId);
void Tom_RunCatchChicken(const std::string& point);
void Tom_RunFall(const std::string& fallPoint, int arrow);
bool Tom_RunTalkChicken(const std::string& point);

// Their registration, for the module of the game's functions.
luabind::scope TomFunctions();
