#pragma once
// The script class "Spline": a float SplinePath that scripts construct and own.
struct lua_State;

namespace SceneGraph {

// Registers "Spline" into the global namespace of the state; part of the
// engine's classes module.
void BindSplineClass(lua_State* L);

} // namespace SceneGraph
