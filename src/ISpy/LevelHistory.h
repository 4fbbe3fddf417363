#pragma once
// What a player was asked for the last time a level was played: the
// objectIds of the single requests and the numbers of the group requests, so
// that the next play of the level asks for others. One small binary file per
// player and level in the user data folder.
#include <string>
#include <vector>

struct LevelHistory
{
    static constexpr int kVersion = 1;

    // The user data folder + "levels\" + the player's name + the level id +
    // ".dat". Characters of the name other than letters, digits, "-", "_"
    // and blank are written as "%" and two hex digits, so that no name can
    // reach outside the folder; plain names keep their file.
    static std::string PathFor(const std::string& playerName, const std::string& levelId);

    // Replaces the record by the file's; a missing or short file, or one of
    // another version, gives an empty record and false. A file that is
    // there but does not read is kept aside first (and the player told).
    bool Load(const std::string& path);
    // Version, the singles (each its length and its bytes), the groups; the
    // folder is made when missing. False when the file cannot be written,
    // or is a damaged one that could not be kept aside.
    bool Save(const std::string& path) const;

    std::vector<std::string> singles; // the tutorial item first, when there was one
    std::vector<int> groups;          // in the order chosen

private:
    // Reads the file into the record; empty, or where and why it fails.
    std::string read(const std::string& path);
};
