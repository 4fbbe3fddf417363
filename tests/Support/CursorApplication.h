// An application whose player has the custom cursor on, for the tests that
// draw it: no window, scripts or loading.
#pragma once

#include "Core/Application.h"

class CursorApplication : public Core::Application
{
public:
    CursorApplication() : Core::Application(nullptr, 1, false, nullptr)
    {
        saveFileInfo = false;
        customCursor = true;
    }
    void RegisterScriptInterface() override {}
    void LoadScripts() override {}
    void Draw() override {}
};
