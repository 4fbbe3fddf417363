#include "ISpy/LevelHistory.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "App/UserDataPath.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Platform/Paths.h"

namespace {

bool KeptInFileName(unsigned char c)
{
    // Bytes of multi-byte characters cannot form a separator or a dot.
    return std::isalnum(c) || c == '-' || c == '_' || c == ' ' || c >= 0x80;
}

std::string FileNameOf(const std::string& name)
{
    std::string out;
    for (unsigned char c : name) {
        if (KeptInFileName(c)) {
            out += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

} // namespace

std::string LevelHistory::PathFor(const std::string& playerName, const std::string& levelId)
{
    return UserDataPath + "levels\\" + FileNameOf(playerName) + levelId + ".dat";
}

bool LevelHistory::Load(const std::string& path)
{
    singles.clear();
    groups.clear();
    Core::MemoryReader reader;
    if (!reader.LoadFile(path) || reader.ReadInt() != kVersion)
        return false;
    const int singleCount = reader.ReadInt();
    for (int i = 0; i < singleCount && !reader.failed(); ++i)
        singles.push_back(reader.ReadString());
    const int groupCount = reader.ReadInt();
    for (int i = 0; i < groupCount && !reader.failed(); ++i)
        groups.push_back(reader.ReadInt());
    if (reader.failed()) {
        singles.clear();
        groups.clear();
        return false;
    }
    return true;
}

bool LevelHistory::Save(const std::string& path) const
{
    Core::MemoryWriter writer;
    writer.WriteInt(kVersion);
    writer.WriteInt(int(singles.size()));
    for (const std::string& id : singles)
        writer.WriteString(id);
    writer.WriteInt(int(groups.size()));
    for (int group : groups)
        writer.WriteInt(group);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(Platform::ResolveDataPath(path)).parent_path(), ignored);
    return writer.SaveToFile(path);
}
