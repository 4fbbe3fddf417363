// Script functions of the screen, the training window, the log, assertions
// and small utilities.
#include <climits>

#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "App/GameScriptFunctions.h"
#include "App/ReportAssertion.h"
#include "Core/GUIManager.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Menus/TrainWindowFunctions.h"
#include "Platform/Memory.h"
#include "Render/RenderDeviceImpl.h"

void ShowTrainWindow(const std::string& layerName) { ShowTrainWindowOnBaseLayer(layerName, ""); }

std::string GetWidgetNameUnderTrain() { return GetBaseLayerName(); }

void ClearLayer() { Core::guiManager.clear(); }

void Log_WriteMessage(const std::string& message) { Core::globalLog.WriteColored(message, "green"); }

// The file and line handed over are constants, so the message itself has to say which script
// failed.
void LuaAssert(const std::string& message)
{
    ReportAssertion(message, kAssertionFailed, ".\\src\\MyApplication", 140);
}

// Splits the size into whole megabytes and the remaining kilobytes, padded to at least three
// digits. For example, 5300000 bytes are 5175 whole kilobytes, which gives 5 and 55 and so "Used
// memory: 5 055K". A remainder from 1000 to 1023 keeps its four digits.
std::string MemoryUsageText(std::uint64_t workingSetBytes)
{
    const std::uint64_t kilobytes = workingSetBytes / 1024;
    std::string low = std::to_string(kilobytes % 1024);
    while (low.size() < 3)
        low = "0" + low;
    return "Used memory: " + std::to_string(kilobytes / 1024) + " " + low + "K";
}

std::string CurrentMemoryText()
{
    Platform::ProcessMemory memory;
    Platform::ReadProcessMemory(memory);
    return MemoryUsageText(memory.residentBytes);
}

std::string GetMemSize() { return CurrentMemoryText(); }

// Without a render device the request is dropped, not remembered for a later one.
void SetGlobalCompress(bool on)
{
    if (Render::RenderDeviceImpl* device = Render::deviceImpl())
        device->SetGlobalCompress(on);
}

// The draw comes from the game state's stream of that name, not from a generator of this
// function's own.
int Random(const std::string& streamName, int low, int high) { return gameInfo->getRandom(streamName, low, high); }

// Integer division for scripts that truncates toward zero: Div(-7, 2) is -3. A zero divisor gives
// the dividend back, so Div(7, 0) is 7.
int Div(int a, int b)
{
    if (b == 0)
        return a;
    // The one quotient an int cannot hold; the division would trap.
    if (a == INT_MIN && b == -1)
        return INT_MAX;
    return a / b;
}

IPoint AddPoints(const IPoint& a, const IPoint& b) { return IPoint(a.x + b.x, a.y + b.y); }

// Only the space character counts as blank: a tab makes the answer true, while empty text gives
// false.
bool IsStringConsistsNotOnlySpaces(const std::string& text)
{
    return text.find_first_not_of(' ') != std::string::npos;
}

// Scripts may call it; nothing is left for it to do.
void LoadLuaScripts() {}

luabind::scope UtilityFunctions()
{
    using luabind::def;
    return def("IsStringConsistsNotOnlySpaces", &IsStringConsistsNotOnlySpaces),
           def("Log_WriteMessage", &Log_WriteMessage), def("LuaAssert", &LuaAssert), def("ClearLayer", &ClearLayer),
           def("LoadLuaScripts", &LoadLuaScripts), def("AddPoints", &AddPoints),
           def("ShowTrainWindow", &ShowTrainWindow), def("GetWidgetNameUnderTrain", &GetWidgetNameUnderTrain),
           def("Random", &Random), def("Div", &Div), def("GetMemSize", &GetMemSize),
           def("SetGlobalCompress", &SetGlobalCompress);
}
