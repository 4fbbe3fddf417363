/*
 * Settings are kept as a tree of small XML files, one per key, each with a Key root whose Value
 * children carry a name, a type and the data as text. keyFile turns a key path into a file path,
 * and each operation then takes storeLock and loads that file afresh, so nothing is cached between
 * calls. A change edits the loaded document and saves the whole of it through saveKey. The free
 * functions at the end go through a default Settings, whose root is ConfigFolder().
 */
#include "Platform/Settings.h"

#include "Core/Log.h"
#include "Platform/AtomicFile.h"
#include "Platform/Folders.h"
#include "Platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <tinyxml.h>
#include <vector>

namespace fs = std::filesystem;

namespace Platform {

const char* const DesktopKey = "Control Panel\\Desktop";

namespace {

const char* const logTitle = "Settings";
const char* const stringType = "string";
const char* const dwordType = "dword";

// One lock for the whole store: a write reads, changes and replaces a file.
std::mutex storeLock;

// Case is ignored because ResolveDataPath matches file names that way: a part ending in ".XML"
// could otherwise still meet a key's file.
bool endsWithXml(const std::string& s)
{
    return s.size() >= 4 && EqualsNoCase(s.substr(s.size() - 4), ".xml");
}

std::string percent(unsigned char c)
{
    // '.' is 0x2E, so it becomes "%2E". The parameter is unsigned, which keeps the index c >> 4
    // within 0 to 15.
    static const char digits[] = "0123456789ABCDEF";
    return std::string{'%', digits[c >> 4], digits[c & 15]};
}

// One part of a key path as a file name. "%", "/" and control characters are
// escaped, a leading "." too (so "." and ".." stay inside the store and no
// file is hidden), and the "." of a ".xml" ending, so a part never ends the
// way the key files do and a key's file never meets another key's folder.
std::string encodePart(const std::string& part)
{
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(part[i]);
        // In "a.xml" the dot is at 1 and 1 + 4 is the size, so the part becomes "a%2Exml". A part
        // really named "a%2Exml" becomes "a%252Exml", because "%" is escaped too, and the two stay
        // apart.
        const bool xmlDot = c == '.' && i + 4 == part.size() && endsWithXml(part);
        if (c == '%' || c == '/' || c < 0x20 || c == 0x7F || (c == '.' && i == 0) || xmlDot)
            out += percent(c);
        else
            out += char(c);
    }
    return out;
}


// The key's subkeys live in a folder named like its file without ".xml".
std::string subkeyFolder(const std::string& keyFile)
{
    // The last four characters are cut unseen, so this is only for paths from keyFile, which end
    // in ".xml": "Software/Game.xml" gives "Software/Game".
    return keyFile.substr(0, keyFile.size() - 4);
}

// Only Loaded promises a Key root element in the document, so RootElement() may be used without a
// null check after it, or after loadForChange.
enum class Load { Missing, Corrupt, Loaded };

Load loadKey(const std::string& file, TiXmlDocument& doc)
{
    // A missing file is an ordinary answer and is not logged, while a corrupt one is.
    if (!IsRegularFile(file))
        return Load::Missing;
    if (!doc.LoadFile(file, TIXML_ENCODING_UTF8)) {
        Core::LogError(logTitle, "Corrupt settings file \"" + file + "\": " + doc.ErrorDesc());
        return Load::Corrupt;
    }
    const TiXmlElement* rootElement = doc.RootElement();
    if (!rootElement || rootElement->ValueStr() != "Key") {
        Core::LogError(logTitle, "Corrupt settings file \"" + file + "\": no Key element");
        return Load::Corrupt;
    }
    return Load::Loaded;
}

// Returns the first match; elements without a name are passed over. As case is ignored, writing
// "volume" changes an existing "Volume" and keeps its old spelling.
TiXmlElement* findValue(TiXmlElement* keyElement, const std::string& name)
{
    for (TiXmlElement* v = keyElement->FirstChildElement("Value"); v; v = v->NextSiblingElement("Value")) {
        const char* valueName = v->Attribute("name");
        if (valueName && EqualsNoCase(valueName, name))
            return v;
    }
    return nullptr;
}

bool parseDword(const char* text, std::uint32_t& value)
{
    // strtoull would accept leading blanks and a sign, and turn "-1" into a huge number, so the
    // text has to begin with a digit.
    if (!text || *text < '0' || *text > '9')
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would be
    // taken for a failure.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    // "4294967295" passes; "4294967296" and "12x" do not. On failure value is left as it was.
    if (errno != 0 || *end != '\0' || parsed > 0xFFFFFFFFull)
        return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// Finds the value `name` in a key's file under the store's lock and hands it,
// with the loaded key, to `use`; false when the key, its file or the value is
// missing, else what `use` answers.
template <typename Use>
bool withStoredValue(const std::string& file, const std::string& name, Use use)
{
    if (file.empty())
        return false;
    // The lock is held while use runs and std::mutex is not recursive, so use must not call a
    // Settings method that locks. saveKey takes no lock for this reason: its callers already hold
    // it.
    std::lock_guard<std::mutex> guard(storeLock);
    TiXmlDocument doc;
    if (loadKey(file, doc) != Load::Loaded)
        return false;
    TiXmlElement* v = findValue(doc.RootElement(), name);
    return v && use(doc, *v, file);
}

bool saveKey(const std::string& file, const TiXmlDocument& doc)
{
    if (!CreateFolderPathForAllUsers(file.substr(0, file.find_last_of('/')))) {
        Core::LogError(logTitle, "Cannot create the folder of settings file \"" + file + "\"");
        return false;
    }
    AtomicFile out(file);
    std::FILE* stream = out.open();
    // The order matters: commit() is reached only when the stream opened and the whole document
    // was written to it.
    if (!stream || !doc.SaveFile(stream) || !out.commit()) {
        Core::LogError(logTitle, "Cannot write settings file \"" + file + "\"");
        return false;
    }
    return true;
}

// Loads the key for a change: a corrupt or missing file starts afresh.
void loadForChange(const std::string& file, const std::string& key, TiXmlDocument& doc)
{
    if (loadKey(file, doc) == Load::Loaded)
        return;
    // A failed load may have left nodes behind, so the document is emptied first. It then owns the
    // nodes linked into it and deletes them itself.
    doc.Clear();
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* keyElement = new TiXmlElement("Key");
    keyElement->SetAttribute("name", key);
    doc.LinkEndChild(keyElement);
}

bool writeValue(const Settings& settings, const std::string& key, const std::string& name,
                const char* type, const std::string& data)
{
    // An existing value is changed in place and a new one is appended, so the key's other values
    // are saved back along with it.
    const std::string file = settings.keyFile(key);
    if (file.empty())
        return false;
    std::lock_guard<std::mutex> guard(storeLock);
    TiXmlDocument doc;
    loadForChange(file, key, doc);
    TiXmlElement* keyElement = doc.RootElement();
    TiXmlElement* value = findValue(keyElement, name);
    if (!value) {
        value = new TiXmlElement("Value");
        value->SetAttribute("name", name);
        keyElement->LinkEndChild(value);
    }
    // The type is set on every write, so a string written over a dword changes its type, and
    // readDword then refuses it.
    value->SetAttribute("type", type);
    value->SetAttribute("data", data);
    return saveKey(file, doc);
}

} // namespace

Settings::Settings() = default;

Settings::Settings(std::string rootFolder) : root_(std::move(rootFolder)) {}

// An empty root_ means the default, which is asked for at each call and not stored.
std::string Settings::root() const { return root_.empty() ? ConfigFolder() : root_; }

std::string Settings::keyFile(const std::string& key) const
{
    // Empty pieces are dropped, so "A\\B" and "A\B" are the same key. A key with no parts yields
    // "", which the callers treat as failure.
    const std::vector<std::string> parts = SplitPathComponents(key, '\\');
    if (parts.empty())
        return std::string();
    // "Control Panel\Desktop" becomes "Control Panel/Desktop" and then gets ".xml". Parts are
    // encoded before joining, so a "/" inside one cannot add a folder level.
    std::string relative;
    for (const std::string& part : parts)
        relative = JoinPath(relative, encodePart(part));
    const std::string rootFolder = root();
    // Names written in another case find the key that exists already.
    const std::string resolved = ResolveDataPath(JoinPath(rootFolder, relative + ".xml"));
    return resolved;
}

// A corrupt file counts as no key. So does a key that has only subkeys, since creating a subkey
// writes no file for its parent.
bool Settings::keyExists(const std::string& key) const
{
    const std::string file = keyFile(key);
    std::lock_guard<std::mutex> guard(storeLock);
    TiXmlDocument doc;
    return !file.empty() && loadKey(file, doc) == Load::Loaded;
}

bool Settings::createKey(const std::string& key)
{
    const std::string file = keyFile(key);
    if (file.empty())
        return false;
    std::lock_guard<std::mutex> guard(storeLock);
    TiXmlDocument doc;
    // An existing key is left untouched, values included, and that counts as success.
    if (loadKey(file, doc) == Load::Loaded)
        return true;
    loadForChange(file, key, doc);
    return saveKey(file, doc);
}

bool Settings::deleteKey(const std::string& key)
{
    const std::string file = keyFile(key);
    if (file.empty())
        return false;
    std::lock_guard<std::mutex> guard(storeLock);
    // Only the file's presence is asked for, so a corrupt key can be deleted too.
    if (!IsRegularFile(file))
        return false;
    const std::string folder = subkeyFolder(file);
    std::error_code ec;
    // A key with subkeys is kept. is_empty answers false on an error, so a folder that cannot be
    // read also stops the deletion.
    if (IsDirectory(folder) && !fs::is_empty(folder, ec))
        return false;
    // The folder may not exist; the result is ignored, as only removing the key's file decides the
    // answer.
    fs::remove(folder, ec);
    return fs::remove(file, ec);
}

bool Settings::readString(const std::string& key, const std::string& name, std::string& value) const
{
    // The type is not checked, so a dword reads as its decimal text. A value without data reads as
    // "", and value is untouched when nothing is found.
    return withStoredValue(keyFile(key), name, [&](TiXmlDocument&, const TiXmlElement& v, const std::string&) {
        const char* data = v.Attribute("data");
        value = data ? data : "";
        return true;
    });
}

bool Settings::readDword(const std::string& key, const std::string& name, std::uint32_t& value) const
{
    return withStoredValue(keyFile(key), name, [&](TiXmlDocument&, const TiXmlElement& v, const std::string& file) {
        const char* type = v.Attribute("type");
        // Another type is refused silently; only a dword whose text does not parse is logged.
        if (!type || std::string(type) != dwordType)
            return false;
        if (!parseDword(v.Attribute("data"), value)) {
            Core::LogError(logTitle, "Bad DWORD value \"" + name + "\" in settings file \"" + file + "\"");
            return false;
        }
        return true;
    });
}

bool Settings::writeString(const std::string& key, const std::string& name, const std::string& value)
{
    return writeValue(*this, key, name, stringType, value);
}

bool Settings::writeDword(const std::string& key, const std::string& name, std::uint32_t value)
{
    // Stored in decimal, the form parseDword reads back.
    return writeValue(*this, key, name, dwordType, std::to_string(value));
}

bool Settings::deleteValue(const std::string& key, const std::string& name)
{
    return withStoredValue(keyFile(key), name, [](TiXmlDocument& doc, TiXmlElement& v, const std::string& file) {
        // RemoveChild deletes the element, so v must not be used after it. The key remains even
        // when its last value goes.
        doc.RootElement()->RemoveChild(&v);
        return saveKey(file, doc);
    });
}

bool WriteIniString(const std::string& file, const std::string& section,
                        const std::string& name, const std::string& value)
{
    // No INI file is touched: file and section form a key path, so "game.ini" and "Video" are
    // stored in "game.ini/Video.xml" under the root.
    return Settings().writeString(file + "\\" + section, name, value);
}

bool ReadIniString(const std::string& file, const std::string& section,
                       const std::string& name, std::string& value)
{
    return Settings().readString(file + "\\" + section, name, value);
}

bool SetScreenSaverActive(bool active)
{
    return Settings().writeString(DesktopKey, "ScreenSaveActive", active ? "1" : "0");
}

bool SetScreenSaverTimeout(unsigned seconds)
{
    // Stored as a string, so it is read back with readString; readDword would refuse it.
    return Settings().writeString(DesktopKey, "ScreenSaveTimeOut", std::to_string(seconds));
}

} // namespace Platform
