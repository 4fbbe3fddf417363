#pragma once
// The level names of one garden iteration in the order they are offered: a
// position (ascending) to a level-variant id.
#include <map>
#include <string>

using IterLevelSet = std::map<int, std::string>;
