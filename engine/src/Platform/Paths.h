#pragma once
// Turns paths written in game data (authored on Windows: "\" separators, any
// letter case) into real paths on this file system, plus the few path helpers
// the file layer needs.
#include <string>
#include <vector>

namespace Platform {

// "..\fsdata\Splash.PNG" -> "../fsdata/splash.png" as it exists on disk.
// Both separators are accepted; each component is matched against the folder
// entries without regard to ASCII case, an exact match winning. From the first
// component that matches nothing on, the rest is kept as written (with "/"
// separators), so a file can be created there. Absolute paths stay absolute;
// "." and ".." components are kept as they are.
std::string ResolveDataPath(const std::string& dataPath);

// The same text without regard to ASCII letter case, as names in game data match.
bool EqualsNoCase(const std::string& a, const std::string& b);

// Every "\" becomes "/"; runs of separators collapse into one.
std::string NormalizeSeparators(const std::string& path);
// The non-empty pieces of path between separators ("a//b/" gives a, b).
std::vector<std::string> SplitPathComponents(const std::string& path, char separator = '/');

// a + "/" + b, with exactly one separator between them; either side may be empty.
// An absolute b is still appended (data paths are never meant to escape).
std::string JoinPath(const std::string& a, const std::string& b);

// Exactly the path as passed (no case matching): anything exists / a regular
// file (or a link to one) / a folder (or a link to one).
bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);

} // namespace Platform
