#pragma once
// A file of the user folder that the game cannot read back. Before anything
// may take its place it is copied, byte for byte, beside itself
// ("<name>.damaged", or "<name>.damaged.2" and on when that is taken); the
// log names the file, where and why reading failed and the copy, and the
// player is told in plain words which file it is, where its copy lies (both
// by their paths in his data folder) and what it means for the game.
#include <string>

class DamagedFile
{
public:
    // what: the file for the player ("The saved game"); outcome: what the
    // game does instead, a sentence ("A new game begins.").
    DamagedFile(std::string path, std::string what, std::string outcome);

    // True once the copy exists, so the file may be replaced. False when no
    // copy could be made (that is logged and told too): the file must then
    // stay as it is. A file that could not be kept earlier in this run is
    // not tried, logged or told again.
    bool Keep(const std::string& reason);

    // The copy made by Keep; empty before.
    const std::string& copyPath() const { return copy_; }

    // True for a file that could not be kept in this run: whatever would
    // write over it must leave it.
    static bool MustStay(const std::string& path);

private:
    std::string path_;
    std::string what_;
    std::string outcome_;
    std::string copy_;
};
