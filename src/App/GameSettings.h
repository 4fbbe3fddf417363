#pragma once
// The install's settings: the attributes of the root element of
// "Settings_pers.xml" (a developer's or tester's own copy) or else of
// "Settings.xml", read once at start-up from the folder the game starts in.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"

struct GameSettings
{
    // Required: the data folder, made the current folder once read.
    std::string path;
    std::string locale = "English";
    float textSpeed = 1.0f;
    int codepage = 0;
    bool ignoreSpaces = false;
    int numOfSplashes = 1000;
    bool forceNativeResolution = false;
    bool loadStream = false;
    bool loadAtlas = false;
    bool needBanner = true;
    bool needFreeCoin = true;
    bool needLetter = true;
    std::string publisher = "velmora";
    bool premium = false;
    bool noCollectionCaption = false;
    // Present and not empty: the language folder, with "/" after it.
    std::string muiPrefix;
    int logoX = 0;
    int logoY = 0;
    bool clearLog = true;
    bool saveGfxFileInfo = true;
    bool advertisement = true;
    bool mvgMainmenu = true;
    std::string mvgType = "not_draw";
    std::string appName = "Harrowmere";
    std::string sitePath;
    bool goToSite = false;

    // Required attributes the file lacks, in the order they are read; each
    // keeps the default above. The log is not open while the file is read,
    // so the start-up reports them later.
    std::vector<std::string> missing;
    // The file the settings came from.
    std::string source;
    // Why that file could not be parsed; empty when it could.
    std::string parseError;
};

extern const char* const kSettingsFile;
extern const char* const kPersonalSettingsFile;

// Reads the root element's attributes in their fixed order. A flag is true
// for exactly "true" or "1"; the switches written as text ("GoToSite",
// "no_collection_caption", "advertisement", "mvg_mainmenu") only for
// "true". No root element: every required attribute is missing.
void ReadGameSettings(const Core::XmlNode* root, GameSettings& settings);

// "Settings_pers.xml" when it exists (then "Settings.xml" is not parsed),
// else "Settings.xml", from the current folder. False, settings untouched,
// when "Settings.xml" is missing or empty, whatever the other file holds.
// A file that is not well-formed counts as one without a root element,
// with parseError set.
bool LoadGameSettings(GameSettings& settings);
