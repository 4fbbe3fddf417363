/*
 * Fills a GameSettings from the attributes on the root of one XML file. LoadGameSettings picks the
 * file, parses it and passes the root to ReadGameSettings, which takes the attributes one by one
 * through an AttributeReader. An absent attribute does not stop the reading: the setting keeps the
 * value it came with, and a required one adds its name to the missing list. The caller therefore
 * has to look at that list and at the parse error as well as at the result.
 */
#include "App/GameSettings.h"

#include <memory>

#include "Core/StringUtils.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

const char* const kSettingsFile = "Settings.xml";
const char* const kPersonalSettingsFile = "Settings_pers.xml";

namespace {

// One attribute read into its setting; required ones that are absent are
// listed, optional ones keep their default.
class AttributeReader
{
public:
    AttributeReader(const Core::XmlNode* root, GameSettings& settings) : root_(root), settings_(settings) {}

    void text(const char* name, std::string& value, bool required)
    {
        if (!Core::ReadXmlAttribute(root_, name, value))
            absent(name, required);
    }
    void number(const char* name, int& value, bool required)
    {
        if (!Core::ReadXmlAttribute(root_, name, value))
            absent(name, required);
    }
    // The setting's own type picks between the int and the float overload.
    void number(const char* name, float& value, bool required)
    {
        if (!Core::ReadXmlAttribute(root_, name, value))
            absent(name, required);
    }
    // "true" or "1".
    void flag(const char* name, bool& value, bool required)
    {
        std::string raw;
        if (Core::ReadXmlAttribute(root_, name, raw))
            value = Core::TextToBool(raw);
        else
            absent(name, required);
    }
    // "true" alone: these switches were always written as words.
    void textFlag(const char* name, bool& value, bool required)
    {
        std::string raw;
        if (Core::ReadXmlAttribute(root_, name, raw))
            value = Core::StringToBool(raw);
        else
            absent(name, required);
    }

private:
    void absent(const char* name, bool required)
    {
        // Names are appended, so an object that is loaded twice keeps those of the first load.
        if (required)
            settings_.missing.push_back(name);
    }

    // Null when the file did not parse; the reads are still made with it.
    const Core::XmlNode* root_;
    GameSettings& settings_;
};

constexpr bool kRequired = true;
constexpr bool kOptional = false;

} // namespace

void ReadGameSettings(const Core::XmlNode* root, GameSettings& s)
{
    AttributeReader read(root, s);
    read.text("path", s.path, kRequired);
    read.text("locale", s.locale, kRequired);
    read.number("textSpeed", s.textSpeed, kRequired);
    read.number("codepage", s.codepage, kRequired);
    read.flag("ignoreSpaces", s.ignoreSpaces, kRequired);
    read.number("numOfSplashes", s.numOfSplashes, kOptional);
    read.flag("forceNativeResolution", s.forceNativeResolution, kRequired);
    read.flag("loadStream", s.loadStream, kRequired);
    read.flag("load_atlas", s.loadAtlas, kRequired);
    read.flag("need_banner", s.needBanner, kOptional);
    read.flag("need_free_coin", s.needFreeCoin, kOptional);
    read.flag("need_letter", s.needLetter, kOptional);
    read.text("publisher", s.publisher, kOptional);
    read.flag("premium", s.premium, kOptional);
    read.textFlag("no_collection_caption", s.noCollectionCaption, kOptional);
    read.text("muiPrefix", s.muiPrefix, kOptional);
    read.number("logoX", s.logoX, kOptional);
    read.number("logoY", s.logoY, kOptional);
    read.flag("clearLog", s.clearLog, kOptional);
    read.flag("saveGfxFileInfo", s.saveGfxFileInfo, kOptional);
    read.textFlag("advertisement", s.advertisement, kOptional);
    read.textFlag("mvg_mainmenu", s.mvgMainmenu, kOptional);
    read.text("mvg_type", s.mvgType, kOptional);
    read.text("app_name", s.appName, kOptional);
    read.text("SitePath", s.sitePath, kRequired);
    read.textFlag("GoToSite", s.goToSite, kRequired);
}

bool LoadGameSettings(GameSettings& settings)
{
    // The shared file has to be readable even when the personal one is used: without it the load
    // ends here, before any setting is touched.
    std::size_t sharedSize = 0;
    std::unique_ptr<unsigned char[]> shared = Render::ReadWholeFile(kSettingsFile, sharedSize, 1);
    if (!shared)
        return false;
    std::size_t personalSize = 0;
    // A personal file replaces the shared one whole. The two are not merged, so an attribute it
    // lacks is not looked up in Settings.xml.
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(kPersonalSettingsFile, personalSize, 1);
    const char* chosen = kPersonalSettingsFile;
    if (!text) {
        text = std::move(shared);
        chosen = kSettingsFile;
    }
    settings.source = chosen;

    // rapidxml nodes point into the text they were parsed from, so text and document both have to
    // live until ReadGameSettings is done.
    rapidxml::xml_document<char> document;
    const Core::XmlNode* root = nullptr;
    if (Core::ParseXml(document, reinterpret_cast<char*>(text.get()), settings.source, settings.parseError))
        root = document.first_node();
    ReadGameSettings(root, settings);
    // A file that did not parse ends in true as well; false stands for an unreadable shared file
    // alone.
    return true;
}
