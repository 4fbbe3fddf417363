#pragma once
// The game's plain global script functions: choosing the scene and its
// persons, time, rain, purchases and the shop, the training window, the log,
// assertions and small utilities. Most forward to the scene, the shop or the
// game state; each family's registration is built in a source of its own and
// joined into one module by the game's script registration.
#include <cstdint>
#include <string>

#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "Core/Message.h"
#include "Core/Timer.h"
#include "Core/VariableSet.h"
#include "math/IPoint.h"

// Started by StartTimer; until then it reads the raw counter in seconds.
extern Core::Timer scriptTimer;

// ---- scene, persons and time
void SelectGarden();
void SelectHall();
bool IsHall();
luabind::object GetPers(lua_State* L, const std::string& name);
luabind::object GetPersByIndexDialog(lua_State* L, int index);
bool HasThirdPersInDialog();
void StartTimer();
void GetTime(const std::string& label);
int CheckTime();
VariableSet GetCurTime();
VariableSet GetPrevTime();

// ---- rain in the garden
bool IsRain();
float GetRainStrength();
float GetCurRainState();
float LostRainTime();
bool IsNotPowerRain();
void SetEnableRain(bool enabled);
void Garden_StartRain(bool now, float duration, float progress, float strengthMin, float strengthMax);
void NextRainPause(float seconds);
VariableSet GetPondPos();

// ---- purchases and the shop
int GetPrice(int purchaseIndex);
bool MakeTalkAboutSell(int minGardenTime, int chance);
bool IsPurchaseExist(const std::string& purchase);
int GetRandomGoodPurchase();
int GetRandomVeryGoodPurchase();
int GetRandomBadPurchase();
int GetRandomBadPurchaseFrom4();
void SetNewPurchases(int progress);
void PassPurchasesToGarden();
bool KaminIsOn();
bool GrammIsOn();
bool BasketIsEmpty();
void SetBasketEmpty(bool empty);

// ---- screen, log and utilities
void ShowTrainWindow(const std::string& layerName);
std::string GetWidgetNameUnderTrain();
void ClearLayer();
void Log_WriteMessage(const std::string& message);
void LuaAssert(const std::string& message);
std::string GetMemSize();
void SetGlobalCompress(bool on);
int Random(const std::string& streamName, int low, int high);
int Div(int a, int b);
IPoint AddPoints(const IPoint& a, const IPoint& b);
bool IsStringConsistsNotOnlySpaces(const std::string& text);
void LoadLuaScripts();

// ---- the current farmer: walks, animations, talk, behaviours, position
void LP_WalkTo(const IPoint& target, int arrow, float timeScale);
void LP_WalkBroom(const IPoint& target, int arrow, float timeScale);
void LP_WalkToObject(const std::string& position, const std::string& points, int arrow, float timeScale);
void LP_WalkBroomToObject(const std::string& position, const std::string& points, int arrow, float timeScale);
void LP_PlayAnim(const std::string& name, float speed, int count, bool mirror);
void LP_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror);
void LP_AddTalkAction(float delay, const std::string& textId, bool needAction);
void AddTalkWindowToLastAction(float delay, const std::string& textId);
void AddPhraseToLastAction(float delay, const std::string& phraseId);
void LP_AddShowDreamCloudToLastAction(float delay, const std::string& dream, float time);
void LP_AddMessageToLastAction(const Message& message, float delay);
void TalkPhrase(const std::string& phraseId);
void LP_ShowDream(const std::string& dream);
void LP_SetNotShowPhraseTime(float seconds);
// A stay of `time` seconds, open-ended for -1.
void RunIdle(float time, int arrow, bool mirror);
bool LP_RunRandomWalking(int count, const std::string& phrase);
void LP_FastFinishCurrentBehav();
void LP_RunHelloPlayer(const std::string& stayPoint);
void LP_RunFeedHen(const std::string& point, const std::string& textId);
bool LP_RunTalkWithDog(const std::string& point, const std::string& textId);
void LP_RunTalkPhone(const std::string& textId);
void LP_PutInHouse(float seconds);
void LP_SetPosition(const IPoint& position);
float LP_getX();
float LP_getY();
// The hall's chosen variant of the purchase; 0 for indexes from 20 on,
// which keep none, and for a name that is no hall purchase (reported).
int LP_GetPurchaseProgress(const std::string& purchase);

// ---- the current Linda
void Linda_WalkTo(const IPoint& target, int arrow, float timeScale);
void Linda_PlayAnim(const std::string& name, float speed, int count, bool mirror);
void Linda_PlayReversedAnim(const std::string& name, float speed, int count, bool mirror);
void Linda_AddTalkAction(float delay, const std::string& textId, bool needAction);

// "Used memory: " + the megabytes + " " + the kilobytes left over, three
// digits wide, + "K", for a working set given in bytes.
std::string MemoryUsageText(std::uint64_t workingSetBytes);
// The same for this process now.
std::string CurrentMemoryText();

// The families' registrations, for one module of the game's functions.
luabind::scope SceneAndTimeFunctions();
luabind::scope RainFunctions();
luabind::scope PurchaseFunctions();
luabind::scope UtilityFunctions();
luabind::scope FarmerFunctions();
luabind::scope LindaFunctions();
