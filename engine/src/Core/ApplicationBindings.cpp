// The application-level script functions and the controller classes, with
// the global "kernel".
#include <cmath>
#include <limits>

#include <luabind/luabind.hpp>

#include "Core/Application.h"
#include "Core/ControllerManager.h"
#include "Core/IController.h"
#include "Core/Window.h"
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

bool DebugMode() { return false; }

} // namespace

void BindApplicationFunctions(lua_State* L)
{
    using namespace luabind;
    module(L)[
        class_<ControllerManager>("ControllerManager")
            .def("addController", &ControllerManager::addController),
        class_<IController>("IController")
    ];
    // The effects, resource and text-table functions join these once their
    // subsystems exist.
    module(L)[
        def("SetMaxFps", &SetMaxFps),
        def("SetCustomCursor", &SetCustomCursor),
        def("ResetSplash", &ResetSplash),
        def("getPeriod", &getPeriod),
        def("ease", &easeFunction),
        def("lerp", &lerpClamped),
        def("SetWindowedMode", &SetWindowedMode),
        def("SetFullscreenMode", &SetFullscreenMode),
        def("StopApplication", &StopApplication),
        def("CloseApplication", &CloseApplication),
        def("DebugMode", &DebugMode)
    ];
    globals(L)["kernel"] = &controllerManager;
}

} // namespace Core
