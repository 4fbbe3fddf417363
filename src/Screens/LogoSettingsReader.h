#pragma once
// Reads one element of the title logo's settings file. No key of that file
// has a default: a key or child element the element lacks reads as 0 (or
// empty, or no picture), and all that it lacks is named in one log line when
// the reader goes, so a broken file says what to mend while the logo still
// comes up.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LogoSettingsReader
{
public:
    static constexpr const char* kFileName = "MainMenuLogo_Settings.xml";

    // `where` names the element in the log line. A silent reader (and every
    // reader made from it) reports nothing: for a part of the logo that this
    // edition never shows.
    LogoSettingsReader(const Core::XmlNode* element, const std::string& where, bool reports = true);
    // The required child of that name. When the parent lacks it, the parent
    // reports the child and the child's own keys are not listed again.
    LogoSettingsReader(LogoSettingsReader& parent, const char* childName);
    ~LogoSettingsReader();
    LogoSettingsReader(const LogoSettingsReader&) = delete;
    LogoSettingsReader& operator=(const LogoSettingsReader&) = delete;

    const Core::XmlNode* element() const { return node; }
    const std::string& where() const { return place; }
    bool reports() const { return reporting; }

    // Required attributes: numbers by "%f" and "%d" scanning.
    float Float(const char* name);
    int Int(const char* name);
    std::string String(const char* name);
    // The resource manager's picture of a required texture id; null without one.
    Render::Texture* Texture(const char* name);
    // The element's own "x" and "y".
    FPoint Point();
    IPoint IntPoint();

    // An optional attribute.
    float FloatOr(const char* name, float def) const;

    // The "key" children in file order, each a point of "x" and "y"; the
    // gradients are computed afterwards (open ends).
    void ReadPath(SceneGraph::SplinePath<FPoint>& path);

private:
    bool has(const char* name);

    const Core::XmlNode* node;
    std::string place;
    bool reporting;
    std::vector<std::string> missing;
};
