#pragma once
// Where the program keeps its files: the application-data, documents, config
// and runtime folders of the user, and creating folders for our own data.
//
// ORCHAVEL_HOME, when set and not empty, replaces every one of these folders
// (tests use it). Otherwise the XDG variables decide, each with its usual
// default; relative XDG values are ignored as the XDG rules require.
// Results carry no trailing separator.
#include <string>

namespace Platform {

// Application data common to all users. Per-user here: each user's own data
// folder serves ($XDG_DATA_HOME, default ~/.local/share).
std::string CommonAppDataFolder();
// Per-user (roaming) application data: the same folder.
std::string UserAppDataFolder();
// $XDG_DOCUMENTS_DIR, default ~/Documents.
std::string DocumentsFolder();
// $XDG_CONFIG_HOME, default ~/.config: the settings store lives here.
std::string ConfigFolder();
// $XDG_RUNTIME_DIR, else the temp folder ($TMPDIR, default /tmp).
std::string RuntimeFolder();

// The folder for a Windows shell special-folder id as the game passes it:
// 26 (roaming app data), 28 (local app data), 35 (common app data),
// 5 (documents), 46 (common documents). Unknown ids give "".
std::string SpecialFolder(int shellFolderId);

// Creates one folder, accessible to the current user only (mode 0700).
// False when it cannot be made, also when it already exists. "\" counts as a
// separator.
bool CreateFolderForAllUsers(const std::string& path);
// Creates every folder along the path ("\" or "/"), each as above; folders
// that exist already are no error. True when the whole path is a folder at the end.
bool CreateFolderPathForAllUsers(const std::string& path);

} // namespace Platform
