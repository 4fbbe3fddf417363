// The controller classes and the application-level script functions.
#include <cmath>
#include <limits>

#include <luabind/luabind.hpp>

#include "Core/Application.h"
#include "Core/ControllerFactory.h"
#include "Core/ControllerManager.h"
#include "Core/IController.h"
#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptBindings.h"
#include "Core/VariableSet.h"
#include "Core/Window.h"
#include "Render/FileAccess.h"
#include "Render/TextTable.h"
#include "SceneGraph/EffectLibrary.h"
#include "math/MathUtils.h"

namespace Core {

namespace {

void SetMaxFps(int fps)
{
    if (fps > 0 && application)
        application->maxFps = fps;
}

void SetCustomCursor(bool on)
{
    if (application)
        application->customCursor = on;
}

void ResetSplash() {}

// The remainder of a by b with the sign of a.
float getPeriod(float a, float b)
{
    if (b == 0.0f)
        return 0.0f; // no period to take away; a script error should not end the program
    const float q = a / b;
    if (std::fabs(q) >= 2147483648.0f)
        return std::fmod(a, b); // the quotient has no 32-bit form; the remainder is still defined
    return a - b * static_cast<float>(static_cast<int>(q));
}

float lerpClamped(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return math::Lerp(a, b, t);
}

float easeFunction(float t, float in, float out) { return math::ease(t, in, out); }

// The switch is left out of the frame time.
void SwitchWindowMode(int windowed)
{
    if (!application || !application->getWindow())
        return;
    application->getTimer().Start();
    application->getWindow()->SetFullscreen(windowed);
    application->getTimer().Stop();
}

void SetWindowedMode() { SwitchWindowMode(1); }
void SetFullscreenMode() { SwitchWindowMode(0); }

// The failure becomes a Lua error in the calling script. The message is put
// on the script's stack and raised as it is: luabind would wrap the text of
// any other exception in the exception's type name.
void LoadEffectsGroup(lua_State* L, const std::string& fileName, const std::string& group)
{
    if (!EffectLibrary::Instance().LoadEffects(fileName, group)) {
        lua_pushstring(L, ("loading effect '" + fileName + "' failed").c_str());
        throw luabind::error(L);
    }
}

void LoadEffects(lua_State* L, const std::string& fileName)
{
    LoadEffectsGroup(L, fileName, ResourceManagerImpl::kCommonGroup);
}

void StopApplication()
{
    if (application)
        application->RequestStop();
}

void CloseApplication()
{
    if (application)
        application->DestroyWindow();
}

void ReleaseResource(const std::string& id) { ResourceManagerImpl::Instance().ReleaseResource(id); }
void ReleaseResourceGroup(const std::string& group) { ResourceManagerImpl::Instance().ReleaseGroup(group); }
void UploadResource(const std::string& id) { ResourceManagerImpl::Instance().UploadResource(id); }
void UploadResourceGroup(const std::string& group) { ResourceManagerImpl::Instance().UploadGroup(group); }
void LoadResource(const std::string& fileName) { ResourceManagerImpl::Instance().LoadDescription(fileName); }

// A name ending in "ods" is retried with "xml" in its place.
void ReloadText(const std::string& fileName) { Render::TheTextTable().LoadTextTableAnyForm(fileName, true); }
void LoadText(const std::string& fileName) { Render::TheTextTable().LoadTextTableAnyForm(fileName, false); }
void ClearTexts() { Render::TheTextTable().ClearTexts(); }

bool DebugMode() { return false; }

// A script that changes the screen by itself asks first whether the player
// holds a button: the click in progress would lose its release to the new
// screen.
bool IsMouseButtonDown() { return inputState.IsLeftButtonDown() || inputState.IsRightButtonDown(); }

} // namespace

void BindControllerClasses(lua_State* L)
{
    using namespace luabind;
    module(L)[
        class_<ControllerManager>("ControllerManager")
            .def("addController", &ControllerManager::addController),
        class_<TControllerFactory>("TControllerFactory")
            .def("Create", &TControllerFactory::Create),
        class_<IController>("IController")
    ];
}

void BindApplicationFunctions(lua_State* L)
{
    using namespace luabind;
    module(L)[
        def("SetMaxFps", &SetMaxFps),
        def("SetCustomCursor", &SetCustomCursor),
        def("ResetSplash", &ResetSplash),
        def("getPeriod", &getPeriod),
        def("ease", &easeFunction),
        def("lerp", &lerpClamped),
        def("SetWindowedMode", &SetWindowedMode),
        def("SetFullscreenMode", &SetFullscreenMode),
        def("LoadEffectsGroup", &LoadEffectsGroup),
        def("LoadEffects", &LoadEffects),
        def("StopApplication", &StopApplication),
        def("CloseApplication", &CloseApplication),
        def("ReleaseResource", &ReleaseResource),
        def("ReleaseResourceGroup", &ReleaseResourceGroup),
        def("UploadResource", &UploadResource),
        def("UploadResourceGroup", &UploadResourceGroup),
        def("LoadResource", &LoadResource),
        def("ReloadText", &ReloadText),
        def("LoadText", &LoadText),
        def("ClearTexts", &ClearTexts),
        def("DebugMode", &DebugMode),
        def("IsMouseButtonDown", &IsMouseButtonDown)
    ];
}

} // namespace Core
