#pragma once
// The files that belong to a level file: its complexity file and the name of
// its texture atlas. Level paths hold a "/" (they lie in a folder of levels);
// both names are cut at the first one.
#include <string>

// "levels/level_12.xml" -> "levels/complex/level_12_complex.xml";
// "levels/a/L2.xml" -> "levels/complex/a/L2_complex.xml".
std::string ComplexityFilePath(const std::string& levelPath);

// The part between the first "/" and the first "." after it:
// "levels/level_12.xml" -> "level_12".
std::string LevelFileName(const std::string& levelPath);

// The resource group of the level's atlas: "HO_" + the level file name.
std::string AtlasGroupName(const std::string& levelPath);
