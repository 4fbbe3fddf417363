#pragma once
// One level of the level list ("LevelMap" of "Levels.xml"): its level file,
// sounds, dialogs, how many customers it serves and which customers may come.
#include <string>
#include <vector>

struct LevelInfo
{
    std::string resourceGroup;
    std::string path; // the level file
    std::string id;   // also its key in the level list
    std::string group;
    std::string soundFile; // ambient sound schedule
    std::string musicFile;
    // Customers to serve; a level load rewrites it with the number the level
    // will really have.
    int count = 0;
    std::string dialog;  // opening dialog
    std::string dialog2; // closing dialog of a collector level
    int customer = -1;
    std::vector<int> customerIds; // the customers allowed in the level
};
