#pragma once
// The program's application until the game's own start-up exists: the
// engine's frame with the game cursor and the game's script interface, whose
// script step runs "start.lua" of the working folder.
#include <memory>

#include "Core/Application.h"

class MyCursor;
namespace Core {
class Cursor;
}

class StartScriptApplication : public Core::Application
{
public:
    // Installs the game cursor in place of the engine's.
    explicit StartScriptApplication(bool fullScreen);
    // Gives the engine its own cursor back.
    ~StartScriptApplication() override;

protected:
    void RegisterScriptInterface() override;
    void RegisterWidgetCreators() override;
    void LoadScripts() override;

private:
    std::unique_ptr<MyCursor> gameCursor;
    Core::Cursor* engineCursor;
};
