#include "App/ReloadLogicScripts.h"

#include "Core/LuaHost.h"

namespace {

// The scripts a developer edits while playing, each after those it uses.
const char* const kReloadedScripts[] = {
    "LP_Logic.lua",         "Person_Logic.lua",     "SomeMult.lua",     "LongAction.lua",     "gui.lua",
    "history.lua",          "Radur.lua",            "Tom.lua",          "Linda.lua",          "Tom_ActiveTalk.lua",
    "Radur_ActiveTalk.lua", "Linda_ActiveTalk.lua", "TalkGood.lua",     "Dialog_Logic.lua",   "VevezISpy_Logic.lua",
};

} // namespace

void ReloadLogicScripts()
{
    for (const char* script : kReloadedScripts)
        Core::Include(script);
}
