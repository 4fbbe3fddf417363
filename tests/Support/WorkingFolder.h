#pragma once
// A folder of the test's own that is the working folder, where the game
// reads its data files, while it lives.
#include <filesystem>
#include <string>

#include "Core/TempFolder.h"

class WorkingFolder
{
public:
    WorkingFolder() : saved(std::filesystem::current_path()) { std::filesystem::current_path(folder.file("")); }
    ~WorkingFolder() { std::filesystem::current_path(saved); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    void write(const std::string& name, const std::string& text) const { WriteAll(folder.file(name), text); }
    void remove(const std::string& name) const { std::filesystem::remove(folder.file(name)); }
    std::string file(const std::string& name) const { return folder.file(name); }

private:
    TempFolder folder;
    std::filesystem::path saved;
};
