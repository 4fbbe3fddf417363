#include "App/StartScriptApplication.h"

#include "App/GameScriptInterface.h"
#include "Core/Cursor.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"
#include "Core/WidgetFactory.h"
#include "GUI/Widget.h"
#include "Interface/CheckBox.h"
#include "Interface/HelpWindow.h"
#include "Interface/ListBox.h"
#include "Interface/MyGuiButton.h"
#include "Interface/RandomTexture.h"
#include "Interface/SolidRect.h"
#include "Menus/MyCursor.h"
#include "SceneGraph/EffectLibrary.h"

StartScriptApplication::StartScriptApplication(bool fullScreen)
    : Core::Application(nullptr, 1, fullScreen, nullptr), gameCursor(std::make_unique<MyCursor>()),
      engineCursor(Core::cursor)
{
    applicationName = "Orchavel";
    windowClassName = "VevezWindowClass";
    virtualWidth = 1024;
    virtualHeight = 768;
    Core::cursor = gameCursor.get();
}

StartScriptApplication::~StartScriptApplication()
{
    if (GUI::Widget::cursorHandler() == gameCursor.get())
        GUI::Widget::setCursorHandler(engineCursor);
    if (Core::cursor == gameCursor.get())
        Core::cursor = engineCursor;
}

void StartScriptApplication::RegisterScriptInterface() { RegisterGameScripts(Core::MainLuaState); }

// Temporary: stands in for the game's type table until it exists, with the
// kit's words at their places in it and ahead of the engine's, so that the
// game's "SolidRect" wins.
void StartScriptApplication::RegisterWidgetCreators()
{
    WidgetFactory::Register("SolidRect", &SolidRect::Create);
    WidgetFactory::Register("CheckBoxTarvesh", &CheckBox::Create);
    WidgetFactory::Register("ListBoxTarvesh", &ListBox::Create);
    WidgetFactory::Register("RandomTexture", &RandomTexture::Create);
    WidgetFactory::Register("MyButton", &MyGuiButton::Create);
    WidgetFactory::Register("HelpWindow", &HelpWindow::Create);
    Core::Application::RegisterWidgetCreators();
}

void StartScriptApplication::LoadScripts()
{
    if (!Platform::IsRegularFile(Platform::ResolveDataPath("start.lua"))) {
        Core::LogMessage("No start.lua in the working folder: nothing to run");
        return;
    }
    // The developer reload of the code-built version-3 bank: the loaders take
    // files of versions 1 and 2 only, so version-3 emitters reach the demo
    // this way.
    const std::string version3Bank = "effects/Demo3.pbi";
    if (Render::FileExists(version3Bank))
        EffectLibrary::Instance().reloadBinary(version3Bank, Core::ResourceManagerImpl::kCommonGroup);
    Core::Include("start.lua");
}
