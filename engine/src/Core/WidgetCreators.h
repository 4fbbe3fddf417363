#pragma once
// The engine's own widget types for the layer files, registered by the
// application's RegisterWidgetCreators after the game's, so that a type word
// the game registers first keeps the game's creator.
namespace Core {

void RegisterEngineWidgetCreators();

} // namespace Core
