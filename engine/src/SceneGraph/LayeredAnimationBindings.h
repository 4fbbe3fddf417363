#pragma once
// The script side of the layered cut-scenes: the classes "LayerSet",
// "AnimLayer" and "LayerObject" and the functions "SetAlpha",
// "SetIdTextScene" and "SetSpeed".

// Registers them with the program's Lua state; the engine's script
// registration calls it after its own modules, before the global objects.
void RegisterLayeredAnimationScript();
