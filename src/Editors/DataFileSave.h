#pragma once
// The save of a developer tool: the data file the game itself reads at a
// data path is replaced by a temporary file and a rename, so a failed save
// leaves the old file whole. When that file cannot be written (an install
// the author may not change), the edit goes into the user folder instead,
// "DeveloperLevels/" followed by the data path, and the author is told, in
// the log and on screen, where it went and why. The game never reads those
// copies: putting one in place of its data file is the author's step.
#include <string>

class TiXmlDocument;

// A data path that stays inside the data folder: relative, with no ".."
// among its parts.
bool IsInsideDataFolder(const std::string& path);

class DataFileSave
{
public:
    enum class Outcome
    {
        Saved,
        SavedToCopy,
        NotSaved
    };
    struct Result
    {
        Outcome outcome = Outcome::NotSaved;
        // The file written; empty when none was.
        std::string path;
        bool written() const { return outcome != Outcome::NotSaved; }
    };

    // The file the game reads for the data path (its language folder's when
    // that holds one), as a real path.
    static std::string TargetPath(const std::string& dataPath);
    // The user folder's copy of the data path ("/" separators); empty for a
    // path that leaves the data folder, and while there is no user folder.
    static std::string CopyPath(const std::string& dataPath);

    // The file a save of the data path starts from: the data path itself,
    // or its copy when this run's last save of that path went there, so that
    // saves in a row (a level's items, then its groups) add up.
    static std::string SourcePath(const std::string& dataPath);

    // The text as the data file, else as its copy; logTitle heads the log
    // lines. A save that does not reach the data file is logged and told once.
    static Result Write(const std::string& dataPath, const std::string& text, const std::string& logTitle);
    // The document as TinyXML prints it.
    static Result WriteDocument(const std::string& dataPath, const TiXmlDocument& document,
                                const std::string& logTitle);
};
