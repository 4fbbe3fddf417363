#pragma once
// The demo's data folder as the working folder, seen through a folder of
// links to its files: the game reads the checked-in files through the links,
// and a file it writes by a temporary file and a rename (the complexity
// tool's) replaces its link, never the checked-in file.
#include <filesystem>

#include "Core/TempFolder.h"

class LinkedDataFolder
{
public:
    LinkedDataFolder() : saved(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(ORCHAVEL_SOURCE_DIR) / "data", data = folder.file("data");
        fs::create_directories(data);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
            const fs::path link = data / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(link);
            else
                fs::create_symlink(fs::absolute(entry.path()), link);
        }
        fs::current_path(data);
    }
    ~LinkedDataFolder() { std::filesystem::current_path(saved); }
    LinkedDataFolder(const LinkedDataFolder&) = delete;
    LinkedDataFolder& operator=(const LinkedDataFolder&) = delete;

private:
    TempFolder folder;
    std::filesystem::path saved;
};
