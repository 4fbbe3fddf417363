/*
 * Keeps the record of a level's last requests in a binary file. PathFor makes the file's name,
 * Load fills the record through read, and Save writes it back. read and Save must go through the
 * same fields in the same order, since the file holds no marks between them; a change of layout
 * needs a new kVersion.
 */
#include "ISpy/LevelHistory.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "App/DamagedFile.h"
#include "App/UserDataPath.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

namespace {

bool KeptInFileName(unsigned char c)
{
    // Bytes of multi-byte characters cannot form a separator or a dot.
    return std::isalnum(c) || c == '-' || c == '_' || c == ' ' || c >= 0x80;
}

std::string FileNameOf(const std::string& name)
{
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, as both isalnum and the comparison with
    // 0x80 need.
    for (unsigned char c : name) {
        if (KeptInFileName(c)) {
            out += char(c);
        } else {
            // Room for "%", two hex digits and the closing zero: "." becomes "%2E". "%" itself is
            // escaped to "%25", so two different names cannot give the same text.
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
    // read appends to both lists, so they must be empty before it runs.
    singles.clear();
    groups.clear();
    const std::string problem = read(path);
    if (problem.empty())
        return true;
    // A file that breaks off partway has already filled part of the record; the caller must not
    // see that part.
    singles.clear();
    groups.clear();
    // A level not played yet has no file; any other file that does not read
    // is kept aside before the level's end writes a new one.
    if (Render::FileExistsOnDisk(path))
        DamagedFile(path, "The level's history of requests", "The level chooses its requests afresh.")
            .Keep(path + ": " + problem);
    return false;
}

std::string LevelHistory::read(const std::string& path)
{
    Core::MemoryReader reader;
    // This also covers a missing file, but Load uses the text only when the file exists.
    if (!reader.LoadFile(path))
        return "the file is empty";
    const int version = reader.ReadInt();
    // A file too short for the version goes on to the check at the end, which reports it as ending
    // early.
    if (!reader.failed() && version != kVersion)
        return "byte 0: version " + std::to_string(version) + ", not " + std::to_string(kVersion);
    const int singleCount = reader.ReadInt();
    // The test of failed() ends the loop at the end of the data, however large a damaged count is;
    // a negative count reads nothing.
    for (int i = 0; i < singleCount && !reader.failed(); ++i)
        singles.push_back(reader.ReadString());
    const int groupCount = reader.ReadInt();
    for (int i = 0; i < groupCount && !reader.failed(); ++i)
        groups.push_back(reader.ReadInt());
    if (reader.failed())
        return "byte " + std::to_string(reader.position()) + ": the file ends early";
    return std::string();
}

bool LevelHistory::Save(const std::string& path) const
{
    if (DamagedFile::MustStay(path))
        return false;
    Core::MemoryWriter writer;
    writer.WriteInt(kVersion);
    writer.WriteInt(int(singles.size()));
    for (const std::string& id : singles)
        writer.WriteString(id);
    writer.WriteInt(int(groups.size()));
    for (int group : groups)
        writer.WriteInt(group);
    std::error_code ignored;
    // The error is dropped here because a folder that could not be made shows up as a failed
    // SaveToFile.
    std::filesystem::create_directories(std::filesystem::path(Platform::ResolveDataPath(path)).parent_path(), ignored);
    return writer.SaveToFile(path);
}
