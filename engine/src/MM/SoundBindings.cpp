/*
 * Exposes the sound manager to Lua. One call, made under the script lock, registers the class with
 * its playback, volume, pause and fade methods through luabind, then publishes the single instance
 * as a global.
 */
#include "MM/SoundBindings.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "Core/ScriptLock.h"
#include "MM/Manager.h"

namespace MM {

void BindSoundSystem(lua_State* L)
{
    using namespace luabind;
    Core::ScriptLockGuard guard(Core::ScriptLock());
    module(L)[
        class_<Manager>("SoundSystem")
            .def("PlaySample", &Manager::PlaySample)
            .def("PlayTrack", &Manager::PlayTrack)
            .def("SetSoundVolume", &Manager::SetSoundVolume)
            .def("SetMusicVolume", &Manager::SetMusicVolume)
            .def("SetAmbienceVolume", &Manager::SetAmbienceVolume)
            .def("Stop", &Manager::Stop)
            .def("StopSample", &Manager::StopSample)
            .def("SetPause", &Manager::SetPause)
            .def("SetPauseSample", &Manager::SetPauseSample)
            .def("Fade", &Manager::Fade)
            .def("FadeSample", &Manager::FadeSample)
            .def("FadeOutTrack", &Manager::FadeOutTrack)
            .def("FadeInTrack", &Manager::FadeInTrack)
            .def("StopTrack", &Manager::StopTrack)
            .def("FadeOutAllSample", &Manager::FadeOutAllSample)
            .def("ChangeTrack", &Manager::ChangeTrack)
    ];
    // Comes after the registration, because luabind can convert a Manager pointer only once the
    // class is known to this state. Lua gets a plain pointer and so does not own the manager.
    globals(L)["Sound"] = &Manager::Instance();
}

} // namespace MM
