/*
 * Chooses the language folder that file reads try first. With an empty setting a chain runs: the
 * environment gives a locale name, the name gives a language number, and the number gives a
 * folder. Each lookup answers 0 or an empty string when nothing matches, so the next one needs no
 * special case.
 */
#include "Core/LocaleSettings.h"

#include <cstdlib>
#include <utility>

namespace Core {

namespace {

struct LanguageEntry {
    int primary;
    const char* folder;
};

const LanguageEntry kFolders[] = {
    {1, "ar/"},  {2, "bg/"},  {4, "zh/"},  {5, "cs/"},  {6, "da/"},  {7, "de/"},  {8, "el/"},
    {10, "es/"}, {11, "fi/"}, {12, "fr/"}, {13, "he/"}, {14, "hu/"}, {16, "it/"}, {17, "ja/"},
    {18, "ko/"}, {19, "nl/"}, {20, "no/"}, {21, "pl/"}, {22, "pt/"}, {24, "ro/"}, {25, "ru/"},
    {26, "hr/"}, {27, "sk/"}, {29, "sv/"}, {31, "tr/"}, {34, "uk/"}, {36, "sl/"},
};

// ISO 639-1 codes of the POSIX locale names and the Windows primary language
// they correspond to. Serbian and Bosnian share Croatian's identifier, the
// Norwegian written forms share one.
const std::pair<const char*, int> kIsoCodes[] = {
    {"ar", 1},  {"bg", 2},  {"zh", 4},  {"cs", 5},  {"da", 6},  {"de", 7},  {"el", 8},
    {"en", 9},  {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"iw", 13}, {"hu", 14},
    {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19}, {"no", 20}, {"nb", 20}, {"nn", 20},
    {"pl", 21}, {"pt", 22}, {"ro", 24}, {"ru", 25}, {"hr", 26}, {"sr", 26}, {"bs", 26},
    {"sk", 27}, {"sv", 29}, {"tr", 31}, {"uk", 34}, {"sl", 36},
};

} // namespace

std::string LanguageFolderFor(int primaryLanguage)
{
    for (const LanguageEntry& e : kFolders)
        if (e.primary == primaryLanguage)
            return e.folder;
    return std::string();
}

int PrimaryLanguageOfLocale(const std::string& locale)
{
    // The language is what comes before "_", ".", "@" or ":" (LANGUAGE lists
    // several, the first one counts).
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == ':' || c == '-')
            break;
        // Folds ASCII capitals only, by arithmetic, so the C library's current locale cannot
        // change the result: "DE_at" stops at the underscore with "de".
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const auto& entry : kIsoCodes)
        if (code == entry.first)
            return entry.second;
    return 0;
}

int UserInterfacePrimaryLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides even if its language
        // is unknown: LANGUAGE="xx" with LANG="de_DE" gives 0, not 7.
        if (value && *value)
            return PrimaryLanguageOfLocale(value);
    }
    return 0;
}

void LocaleSettings::setFolder(const std::string& folder)
{
    enabled_ = true;
    if (!folder.empty()) {
        folder_ = folder;
        return;
    }
    const std::string chosen = LanguageFolderFor(UserInterfacePrimaryLanguage());
    // A language without a folder leaves folder_ as it was, though enabled_ is already true.
    if (!chosen.empty())
        folder_ = chosen;
}

} // namespace Core
