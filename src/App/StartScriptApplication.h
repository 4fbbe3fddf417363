#pragma once
// The program's application until the game's own start-up exists: the
// engine's frame with the game's script interface, whose script step runs
// "start.lua" of the working folder.
#include "Core/Application.h"

class StartScriptApplication : public Core::Application
{
public:
    explicit StartScriptApplication(bool fullScreen);

protected:
    void RegisterScriptInterface() override;
    void LoadScripts() override;
};
