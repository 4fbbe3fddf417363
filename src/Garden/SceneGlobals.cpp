/*
 * Binds sceneClock to GlintClock: writing either name changes both.
 */
#include "Garden/SceneGlobals.h"

#include "Interface/HandButtonWithBlick.h"

float& sceneClock = GlintClock;
std::set<std::string> shiningNames;
