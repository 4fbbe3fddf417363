#pragma once
// The language of the texts, the language folder tried first by file reads,
// and two text-handling settings; set once at start-up from the settings.
#include <string>

namespace Core {

class LocaleSettings
{
public:
    void setLanguageName(const std::string& name) { languageName_ = name; }
    std::string getLanguageName() const { return languageName_; }

    // "ignoreSpaces": read by the rich-text layout and the font's space test.
    void setFlag(bool ignoreSpaces) { ignoreSpaces_ = ignoreSpaces; }
    bool getFlag() const { return ignoreSpaces_; }

    // "codepage": read by the edit boxes.
    void setValue(int codepage) { codepage_ = codepage; }
    int getValue() const { return codepage_; }

    // Enables the language folder: a non-empty text becomes the folder; an
    // empty one picks the folder of the user's interface language, when that
    // language has one.
    void setFolder(const std::string& folder);
    bool isEnabled() const { return enabled_; }
    // The folder (with its trailing "/") when enabled, else "".
    std::string getFolder() const { return enabled_ ? folder_ : std::string(); }

private:
    std::string languageName_ = "English";
    bool ignoreSpaces_ = false;
    int codepage_ = 0;
    bool enabled_ = false;
    std::string folder_;
};

extern LocaleSettings localeSettings;

// The folder of a primary language identifier (the low 10 bits of a Windows
// language id): 7 gives "de/"; languages without a folder, English among
// them, give "".
std::string LanguageFolderFor(int primaryLanguage);
// The primary language identifier of a POSIX locale name such as
// "de_DE.UTF-8" or "pt_BR"; 0 when unknown ("C", "POSIX", empty).
int PrimaryLanguageOfLocale(const std::string& locale);
// The user's interface language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG,
// the first one set; 0 when none names a known language.
int UserInterfacePrimaryLanguage();

} // namespace Core
