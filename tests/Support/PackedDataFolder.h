#pragma once
// A working folder of the test's own for the readers of data files: its
// "*.tar" files are the packed archives, indexed on the first lookup after
// the folder is made, and no language folder is set until the test sets
// one. The working folder, the archive index and the language folder are
// put back afterwards.
#include <filesystem>
#include <string>
#include <vector>

#include "Core/LocaleSettings.h"
#include "Core/TempFolder.h"
#include "Render/PackedTextures.h"
#include "Support/TarArchive.h"

class PackedDataFolder
{
public:
    PackedDataFolder() : savedFolder_(std::filesystem::current_path()), savedLocale_(Core::localeSettings)
    {
        std::filesystem::current_path(folder_.file(""));
        Core::localeSettings = Core::LocaleSettings();
        Render::PackedTextures::ResetInstance();
    }
    ~PackedDataFolder()
    {
        Render::PackedTextures::ResetInstance();
        Core::localeSettings = savedLocale_;
        std::filesystem::current_path(savedFolder_);
    }
    PackedDataFolder(const PackedDataFolder&) = delete;
    PackedDataFolder& operator=(const PackedDataFolder&) = delete;

    // A file of the folder, its folders made.
    void write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = folder_.file(name);
        std::filesystem::create_directories(path.parent_path());
        WriteAll(path.string(), bytes);
    }
    // An archive of the folder; write archives before the first lookup.
    void writeTar(const std::string& name, const std::vector<TarMember>& members) const
    {
        const std::vector<unsigned char> bytes = MakeTar(members);
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string file(const std::string& name) const { return folder_.file(name); }

private:
    TempFolder folder_;
    std::filesystem::path savedFolder_;
    Core::LocaleSettings savedLocale_;
};
