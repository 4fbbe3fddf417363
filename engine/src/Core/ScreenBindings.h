#pragma once
// Script classes of the screen, the layer registry, layers and widgets
// ("ScreenImpl", "GUIManager", "Layer", "Widget"), registered in that order
// among the classes of the engine's first module.
struct lua_State;

namespace Core {

void BindScreenClasses(lua_State* L);

} // namespace Core
