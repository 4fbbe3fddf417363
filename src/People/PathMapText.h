#pragma once
// A web as a path map file of its own, from its nodes alone, as the game's
// map writer writes each node: what the demo's maker writes, the same text
// for the same web every time, whatever the file held before.
#include <string>

#include "People/PersParent.h"

std::string PathMapText(const PersParent::SceneWeb& web);
