#pragma once
// The script class "SoundSystem" and the global "Sound" (the one sound manager).
struct lua_State;

namespace MM {

// Registers the class into the state's global namespace and sets "Sound".
void BindSoundSystem(lua_State* L);

} // namespace MM
