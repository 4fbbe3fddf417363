// Every program-wide engine object with static storage is defined here, in
// one source, because C++ fixes the construction order only within one
// translation unit: spread over their own sources they would be built in
// whatever order the linker chose. Each definition is followed by a mark
// that records it, so the order can be checked.
#include "Core/GlobalObjects.h"

#include "Core/ControllerFactory.h"
#include "Core/ControllerManager.h"
#include "Core/Cursor.h"
#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/GameSpeed.h"
#include "Core/InputState.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/TimeMachine.h"
#include "MM/Manager.h"
#include "Render/VertexBuffer.h"

namespace {

std::vector<std::string>& order()
{
    static std::vector<std::string> names;
    return names;
}

struct Mark
{
    explicit Mark(const char* name) { order().push_back(name); }
};

} // namespace

// The render device is made by the application at start-up; before main only
// its pointer exists, null (constant-initialised, so it needs no place here).

namespace Core {
ControllerManager controllerManager;
}
static const Mark controllerManagerMark("controllerManager");

namespace Core {
InputState inputState;
}
static const Mark inputStateMark("inputState");

namespace Core {
MessageManagerImpl messageManager;
}
static const Mark messageManagerMark("messageManager");

// The resource manager is reached through the factory and made on first use.

namespace Core {
ScreenImpl screen;
}
static const Mark screenMark("screen");

namespace Core {
EffectObserver* effectObserver = new EffectObserver();
}
static const Mark effectObserverMark("effectObserver");

namespace Core {
// Writes its footer when it is destroyed at exit.
Log globalLog;
}
static const Mark globalLogMark("globalLog");

namespace Core {
LocaleSettings localeSettings;
}
static const Mark localeSettingsMark("localeSettings");

namespace Core {
GameSpeed gameSpeed;
}
static const Mark gameSpeedMark("gameSpeed");

LuaThreadManager luaThreadManager;
static const Mark luaThreadManagerMark("luaThreadManager");

// The font registry, the effect library with its supported particle-file
// versions, the rich-text markup and the streaming-animation state are kept
// by their own classes and made on first use.

namespace MM {
// Makes the sound manager here, its first use.
Manager* soundManager = &Manager::Instance();
}
static const Mark soundManagerMark("soundManager");

namespace Core {
GUIManager guiManager;
}
static const Mark guiManagerMark("guiManager");

// The case table is made on first use.

namespace Core {
IPoint cursorHotSpot(0, 0);
}
static const Mark cursorHotSpotMark("cursorHotSpot");

namespace Core {
TControllerFactory controllerFactory;
}
static const Mark controllerFactoryMark("controllerFactory");
// The widget factory's creators and the picture-information cache are made on
// first use.

namespace Render {
// Created empty; the particle systems fill it.
VertexBufferIndexed sharedIndexedBuffer;
}
static const Mark sharedIndexedBufferMark("sharedIndexedBuffer");

namespace Core {
TimeMachine timeMachine;
}
static const Mark timeMachineMark("timeMachine");

namespace Core {

const std::vector<std::string>& GlobalConstructionOrder() { return order(); }

} // namespace Core
