#pragma once
// Keeps the user's "GameInfo.xml" usable before the game state reads it:
// the copy shipped with the game seeds it, and replaces it whenever it no
// longer parses or was written for another version of the shipped state.
// A copy that cannot be read is kept aside first, and the player told.
#include <string>

namespace Core {
class XmlDocument;
}

// What a saved-state file says about its version.
struct SaveFileVersion
{
    bool loaded = false;  // parsed as XML
    bool hasInfo = false; // a "GameInfo" element under the root
    int version = 0;      // its "version"; 0 when either is missing
    // Why it cannot be read as a saved state, naming the file and the place:
    // empty when it can.
    std::string problem;

    bool readable() const { return loaded && hasInfo; }
};

SaveFileVersion ReadSaveFileVersion(const std::string& file);

// Loads the file into the document: empty when it holds a saved state (a
// "GameInfo" element under its root), else why not, naming the file and
// the place.
std::string LoadSaveFile(Core::XmlDocument& document, const std::string& file);

// What the player is told of a saved game that cannot be read.
extern const char* const kSavedGameWhat;
extern const char* const kSavedGameOutcome;

// The shipped copy goes to userFile when there is none there; a user's copy
// that does not parse, or whose version differs from shippedVersion, is
// replaced by it, the unreadable one only once a copy of it is kept (else
// it stays). Other failures to copy or delete are not reported: the game
// state copes with a missing or unreadable file when it loads.
void RefreshUserSaveFile(const std::string& shippedFile, int shippedVersion, const std::string& userFile);
