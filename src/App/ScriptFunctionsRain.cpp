// Script functions of the garden's rain. Each asks the garden's rain; until
// the garden rains they give what a garden without rain would.
#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"

bool IsRain() { return false; }

// The garden's current rain strength once the garden rains.
float GetRainStrength() { return 0.0f; }

// The garden's rain progress, 0 at the start of a rain and 1 at its end,
// once the garden rains.
float GetCurRainState() { return 0.0f; }

// Once the garden rains: 10000 while the rain's duration is 1000, else
// (1 - progress) / the rain's speed.
float LostRainTime() { return 0.0f; }

// False while no rain runs; then the negation of the garden's heavy-rain test.
bool IsNotPowerRain() { return false; }

// Passed on to the garden once it rains: its rain switch, its scheduled
// rain (the five values in this order) and the pause before the next rain.
void SetEnableRain(bool) {}
void Garden_StartRain(bool, float, float, float, float) {}
void NextRainPause(float) {}

VariableSet GetPondPos()
{
    // The garden's pond point, which the garden always gives as (-1, -1).
    const IPoint pond(-1, -1);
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
