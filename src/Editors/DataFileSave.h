#pragma once
// The save of a developer tool: the data file the game itself reads at a
// data path is replaced by a temporary file and a rename, so a failed save
// leaves the old file whole. When that file cannot be written (an install
// the author may not change), the edit goes into the user folder instead,
// "DeveloperLevels/" followed by the data path, and the author is told, in
// the log and on screen, where it went and why. The game never reads those
// copies: putting one in place of its data file is the author's step.
//
// The game reads every file saved here whole from the disk (the language
// folder's file first), never from a packed archive, and a save starts from
// that same text (ReadDocument): an archive's copy of the file can neither
// take the place of the edit nor win over the file written.
#include <string>

class TiXmlDocument;

namespace Core {
class XmlDocument;
}

// A data path that stays inside the data folder (the working folder):
// relative, and not climbing out of it through "..", or absolute and below
// it.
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

    // What a save found to start from.
    struct Source
    {
        // The file read: the data path, or its copy (SourcePath).
        std::string path;
        // There is no such file (as opposed to one that cannot be used).
        bool missing = false;
        // Why there is no document to start from, naming the file; empty
        // when there is one.
        std::string problem;
        bool read() const { return problem.empty(); }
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

    // SourcePath's file read as the scenes read their files and parsed into
    // the document, which then has a root element. A data path outside the
    // data folder is not read.
    static Source ReadDocument(const std::string& dataPath, Core::XmlDocument& document);

    // The text as the data file, else as its copy; logTitle heads the log
    // lines. A save that does not reach the data file is logged and told once;
    // a file that holds the text already is not written again (a save that
    // changes nothing needs no write access, and a copy that holds it is no
    // news to tell).
    // A data path outside the data folder ("../x.xml", "levels/../../x.xml",
    // an absolute path elsewhere) is refused with a log line saying why, and
    // nothing is written.
    static Result Write(const std::string& dataPath, const std::string& text, const std::string& logTitle);
    // The document as TinyXML prints it.
    static Result WriteDocument(const std::string& dataPath, const TiXmlDocument& document,
                                const std::string& logTitle);
};
