#pragma once
// Key scripts: Lua text bound to the keys 0..90 by "KeyMap.xml", run when the
// key goes down. A key is written as the character whose code is its
// virtual-key code ("A".."Z", "0".."9", " ").
#include <array>
#include <string>

namespace Core {

constexpr int kKeyScriptCount = 91;
using KeyScripts = std::array<std::string, kKeyScriptCount>;

// Reads the file, from the packed archives or the disk, into scripts. A file
// that is in neither is silent; one that cannot be read or does not parse
// logs "Can't load KeyMap.xml!" and binds nothing. Returns whether the file
// was read.
bool LoadKeyMapFile(const std::string& fileName, KeyScripts& scripts);
// The same from XML text already in memory.
bool ParseKeyMap(const std::string& xml, KeyScripts& scripts);

} // namespace Core
