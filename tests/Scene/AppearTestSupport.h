#pragma once
// The appear settings file for the appear object tests: written into a
// folder of the test's own, which is the working folder while the test runs,
// with an optional premium copy under "Premium".
#include <filesystem>
#include <string>

#include "Core/TempFolder.h"

class AppearSettingsFile
{
public:
    explicit AppearSettingsFile(const std::string& xml, const std::string& premiumXml = "")
        : saved(std::filesystem::current_path())
    {
        WriteAll(folder.file("AppearObject_Settings.xml"), xml);
        if (!premiumXml.empty()) {
            std::filesystem::create_directories(folder.file("Premium"));
            WriteAll(folder.file("Premium/AppearObject_Settings.xml"), premiumXml);
        }
        std::filesystem::current_path(folder.file(""));
    }
    ~AppearSettingsFile() { std::filesystem::current_path(saved); }
    AppearSettingsFile(const AppearSettingsFile&) = delete;
    AppearSettingsFile& operator=(const AppearSettingsFile&) = delete;

private:
    TempFolder folder;
    std::filesystem::path saved;
};
