#pragma once
// The link file "..\play.url" that the program opens when it is first asked
// to stop (the maker's page). Only an http or https link is ever handed to
// the desktop: the file is data, not a command.
#include <string>

namespace Core {

// The http(s) link the file holds: an Internet-shortcut "URL=" line, or the
// whole file being one link. "" when the file is missing or holds anything
// else (other schemes, paths, programs).
std::string ReadPlayLink(const std::string& fileName);
// The same from the file's text.
std::string PlayLinkFromText(const std::string& text);

// Opens the file's link through the desktop once per process; later calls do
// nothing. A file with no acceptable link is logged and not opened. Answers
// whether a link was handed on.
bool OpenPlayLinkOnce(const std::string& fileName);
// Forgets that the link was opened (tests).
void ResetPlayLinkOnce();

} // namespace Core
