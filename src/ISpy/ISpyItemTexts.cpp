// A board item's names in the two languages, and the element the developer
// editor saves for it.
#include <set>

#include "Core/StringUtils.h"
#include "ISpy/ISpyItem.h"
#include "math/Random.h"

namespace {

int Language(int language) { return language < 0 ? CurrentTextLanguage() : (language == 0 ? 0 : 1); }

// Attributes that the level loader reads with a default, dropped while they
// hold it so that a saved level stays small.
bool HoldsDefault(const std::string& name, const std::string& value)
{
    if (name == "enabled" || name == "color" || name == "visible")
        return true;
    if (name == "angle")
        return Core::StrToFloat(value) == 0.0f;
    if (name == "xZoom" || name == "yZoom")
        return Core::StrToFloat(value) == 1.0f;
    if (name == "alpha" && value == "255")
        return true;
    return value.empty();
}

} // namespace

std::vector<std::string>& ISpyItem::GetTextSlot(int language) { return texts[Language(language)]; }

std::string ISpyItem::GetText(int language) const
{
    const std::vector<std::string>& names = texts[Language(language)];
    return names.empty() ? std::string() : names.front();
}

int ISpyItem::GetTextCount() const { return int(texts[CurrentTextLanguage()].size()); }

std::string ISpyItem::GetDisplayName() const
{
    const std::vector<std::string>& names = texts[CurrentTextLanguage()];
    if (names.empty())
        return std::string();
    if (names.size() == 1)
        return names.front();
    return names[RandomBetween(1, int(names.size()))];
}

TiXmlElement* ISpyItem::GetSaveElement()
{
    for (TiXmlAttribute* a = element.FirstAttribute(); a;) {
        TiXmlAttribute* next = a->Next();
        const std::string name = a->Name(), value = a->Value();
        if (name == "x" || name == "y")
            a->SetValue(Core::IntToString(Core::StrToInt(value)));
        else if (HoldsDefault(name, value))
            element.RemoveAttribute(name);
        a = next;
    }
    return &element;
}

void ISpyItem::StoreTexts()
{
    for (const char* childName : {"text0", "text1"})
        while (TiXmlElement* child = element.FirstChildElement(childName))
            element.RemoveChild(child);

    // The second language is padded to the first's length so the rows of
    // the two stay side by side; its further names are kept, not cut, and a
    // name is dropped only when its own language already holds it (an
    // English name equal to the Russian one is still the English name).
    if (texts[1].size() < texts[0].size())
        texts[1].resize(texts[0].size());

    for (int language = 0; language < 2; ++language) {
        std::set<std::string> written;
        for (const std::string& name : texts[language]) {
            if (!written.insert(name).second)
                continue;
            TiXmlElement child("text" + std::to_string(language));
            child.SetAttribute("value", name);
            element.InsertEndChild(child);
        }
    }

    if (!groupName.empty()) {
        TiXmlElement* attributes = element.FirstChildElement("attributes");
        if (!attributes)
            attributes = element.InsertEndChild(TiXmlElement("attributes"))->ToElement();
        attributes->SetAttribute("gr0_name", groupName);
    }
    element.SetAttribute("name", GetText(0));
}
