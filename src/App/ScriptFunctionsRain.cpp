// Script functions of the garden's rain, passed to the garden; without a
// garden they give what a dry garden would and change nothing.
#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"
#include "Garden/Garden.h"

// The game never reports rain this way; scripts ask the garden's phase.
bool IsRain() { return false; }

float GetRainStrength() { return gardenInstance ? gardenInstance->GetRainStrength() : 0.0f; }

// 0 at the start of the current phase, 1 at its end.
float GetCurRainState() { return gardenInstance ? gardenInstance->GetRainPhase() : 0.0f; }

float LostRainTime() { return gardenInstance ? gardenInstance->GetRainTimeLeft() : 0.0f; }

// True while a rain falls that is not heavy.
bool IsNotPowerRain() { return gardenInstance && gardenInstance->rainRunning && !gardenInstance->IsHeavyRain(); }

void SetEnableRain(bool enabled)
{
    if (gardenInstance)
        gardenInstance->SetRainEnabled(enabled);
}

void Garden_StartRain(bool now, float duration, float progress, float strengthMin, float strengthMax)
{
    if (gardenInstance)
        gardenInstance->ScheduleRain(now, duration, progress, strengthMin, strengthMax);
}

void NextRainPause(float seconds)
{
    if (gardenInstance)
        gardenInstance->SetRainPause(seconds);
}

VariableSet GetPondPos()
{
    // The garden has no pond: its point is (-1, -1), also without a garden.
    const IPoint pond = gardenInstance ? gardenInstance->GetPondPosition() : IPoint(-1, -1);
    VariableSet answer;
    answer.setPoint("Pos", pond);
    answer.setBool("FindPoint", pond.x != -1 && pond.y != -1);
    return answer;
}

luabind::scope RainFunctions()
{
    using luabind::def;
    return def("IsRain", &IsRain), def("NextRainPause", &NextRainPause), def("IsNotPowerRain", &IsNotPowerRain),
           def("SetEnableRain", &SetEnableRain), def("Garden_StartRain", &Garden_StartRain),
           def("GetCurRainState", &GetCurRainState), def("LostRainTime", &LostRainTime),
           def("GetRainStrength", &GetRainStrength), def("GetPondPos", &GetPondPos);
}
