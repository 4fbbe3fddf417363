/*
 * Sets up the application's names and its 1024 by 768 virtual screen, and runs start.lua.
 */
#include "StartScriptApplication.h"

#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Platform/Paths.h"

StartScriptApplication::StartScriptApplication(bool fullScreen) : Core::Application(nullptr, 1, fullScreen, nullptr)
{
    applicationName = "Orchavel";
    windowClassName = "VevezWindowClass";
    virtualWidth = 1024;
    virtualHeight = 768;
}

void StartScriptApplication::LoadScripts()
{
    // Checked first, so that a missing script ends in a log message and a plain return.
    if (!Platform::IsRegularFile(Platform::ResolveDataPath("start.lua"))) {
        Core::LogMessage("No start.lua in the working folder: nothing to run");
        return;
    }
    Core::Include("start.lua");
}
