#pragma once
// The program's settings store, in place of the system registry, "system.ini"
// and the desktop parameters: one small XML file per key under the config
// folder, holding the key's named string and DWORD values.
#include <cstdint>
#include <string>

namespace Platform {

// Key paths are written as in the registry ("Software\Velmora
// Entertainment\Harrowmere", "\" between the parts); key and value names
// match without regard to ASCII case. Each part is turned into a safe file
// name (no "..", nothing absolute, no hidden files), so no key can reach
// outside the store. A corrupt key file is logged and reads as missing; the
// next write replaces it. Every write replaces the file atomically.
class Settings
{
public:
    // The store under the config folder, looked up at each call.
    Settings();
    // The store under the given folder.
    explicit Settings(std::string rootFolder);

    bool keyExists(const std::string& key) const;
    // Creates an empty key (true when it exists already).
    bool createKey(const std::string& key);
    // Removes the key with its values; false when it is missing or still
    // has subkeys, as the registry does.
    bool deleteKey(const std::string& key);

    // False when the key or value is missing. A DWORD value reads as its
    // decimal text.
    bool readString(const std::string& key, const std::string& name, std::string& value) const;
    // False when missing or not a DWORD value.
    bool readDword(const std::string& key, const std::string& name, std::uint32_t& value) const;
    // Create the key when needed and set the value, replacing one of any type.
    bool writeString(const std::string& key, const std::string& name, const std::string& value);
    bool writeDword(const std::string& key, const std::string& name, std::uint32_t value);
    bool deleteValue(const std::string& key, const std::string& name);

    // The file that holds the key (it may not exist); "" for an empty key path.
    std::string keyFile(const std::string& key) const;

private:
    std::string root() const;

    std::string root_;
};

// "system.ini"-style profile strings: the section is the key "<file>\<section>".
bool WriteIniString(const std::string& file, const std::string& section,
                        const std::string& name, const std::string& value);
bool ReadIniString(const std::string& file, const std::string& section,
                       const std::string& name, std::string& value);

// The desktop's screensaver parameters, kept as the strings "ScreenSaveActive"
// ("1" or "0") and "ScreenSaveTimeOut" (seconds) of the key "Control Panel\Desktop".
extern const char* const DesktopKey;
bool SetScreenSaverActive(bool active);
bool SetScreenSaverTimeout(unsigned seconds);

} // namespace Platform
