#pragma once
// Keeps the user's "GameInfo.xml" usable before the game state reads it:
// the copy shipped with the game seeds it, and replaces it whenever it no
// longer parses or was written for another version of the shipped state.
#include <string>

// What a saved-state file says about its version.
struct SaveFileVersion
{
    bool loaded = false;  // parsed as XML
    bool hasInfo = false; // a "GameInfo" element under the root
    int version = 0;      // its "version"; 0 when either is missing
};

SaveFileVersion ReadSaveFileVersion(const std::string& file);

// The shipped copy goes to userFile when there is none there; a user's copy
// that does not parse, or whose version differs from shippedVersion, is
// replaced by it. Failures to copy or delete are not reported: the game
// state copes with a missing or unreadable file when it loads.
void RefreshUserSaveFile(const std::string& shippedFile, int shippedVersion, const std::string& userFile);
