#pragma once
// The back end of the game's assertion checks: a failed check is written to
// the log in red and counted in the active player's "NumOfAssert", and the
// game goes on. Nothing is shown to the player.
#include <string>

// The kind every check of the game passes.
extern const char* const kAssertionFailed;

// Writes message + ": " + kind, a blank line, then file + ", line " + line.
// Silent while an exception unwinds: the check then runs from a destructor
// and its report would only hide the error that is on its way.
void ReportAssertion(const std::string& message, const std::string& kind, const char* file, int line);
