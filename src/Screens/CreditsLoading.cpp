/*
 * Fills the credits from two XML files, both opened through readRoot, which logs a failure and
 * returns null. LoadObjects makes the named objects once, from the constructors, while
 * LoadSettings builds the scenes, foliage, logo and leaves and may run again to replace them. The
 * scenes keep a pointer to the object map rather than copies, so an object made in one file is
 * found by name from the other.
 */
#include "Screens/Credits.h"

#include <rapidxml.hpp>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"
#include "Screens/CreditsParticle.h"
#include "Screens/CreditsPerson.h"
#include "Screens/CreditsPredmet.h"
#include "Screens/RequiredAttributes.h"

namespace {

// The whole file parsed into the document; none (logged) when it cannot be
// read or parsed.
const Core::XmlNode* readRoot(const char* file, std::unique_ptr<unsigned char[]>& text,
                              rapidxml::xml_document<char>& document, const std::string& consequence)
{
    std::size_t size = 0;
    // The parser works inside this buffer and its nodes point into it, so the caller must hold the
    // text as long as it uses the document. That is why both are passed in rather than being
    // local.
    text = Render::ReadWholeFile(file, size, 1);
    if (!text) {
        Core::LogError(file, "cannot be read: " + consequence);
        return nullptr;
    }
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), file, problem)) {
        Core::LogError(file, problem + ": " + consequence);
        return nullptr;
    }
    const Core::XmlNode* root = document.first_node();
    // An empty document also ends in a null result, so callers need to check only the returned
    // pointer.
    if (!root)
        Core::LogError(file, "has no root element: " + consequence);
    return root;
}

} // namespace

// Hands over a newly allocated object that the caller must own; LoadObjects puts it into a
// unique_ptr at once. The type word must match exactly, including case.
GardenObject* Credits::CreateObject(const std::string& type, const std::string& name,
                                    const Core::XmlNode* element, float timeScale)
{
    if (type == "CreditsPerson")
        return new CreditsPerson(element, name, timeScale);
    if (type == "CreditsParticle")
        return new CreditsParticle(element, name, timeScale);
    if (type == "CreditsPredmet")
        return new CreditsPredmet(element, name, timeScale);
    return nullptr;
}

void Credits::LoadObjects()
{
    // Declared before the document so that it is destroyed after it.
    std::unique_ptr<unsigned char[]> text;
    rapidxml::xml_document<char> document;
    const Core::XmlNode* root = readRoot(kObjectsFile, text, document, "the credits show no characters or props");
    const Core::XmlNode* list = root ? root->first_node("Objects") : nullptr;
    if (root && !list)
        Core::LogError(kObjectsFile, "has no \"Objects\": the credits show no characters or props");
    if (!list)
        return;
    for (const Core::XmlNode* e = list->first_node(); e; e = e->next_sibling()) {
        // first_node() without a name also returns nodes that are not elements, such as comments,
        // if the parser kept them.
        if (e->type() != rapidxml::node_element)
            continue;
        std::string name, type;
        float timeScale = 0.0f, x = 0.0f, y = 0.0f, yBound = 0.0f;
        {
            RequiredAttributes attributes(e, kObjectsFile, "an object of \"Objects\"");
            name = attributes.String("name");
            type = attributes.String("type");
            timeScale = attributes.Float("timeScale");
            x = attributes.Float("x");
            y = attributes.Float("y");
            yBound = attributes.Float("yBound");
        }
        // Checked before the object is made: the first one keeps the name, and nothing is built
        // for the second.
        if (objects.count(name)) {
            Core::LogError(kObjectsFile, "a second object named \"" + name + "\" is dropped");
            continue;
        }
        std::unique_ptr<GardenObject> object(CreateObject(type, name, e, timeScale));
        if (!object) {
            Core::LogError(kObjectsFile, "object \"" + name + "\" has the unknown type \"" + type + "\": not made");
            continue;
        }
        // Placed here for each type alike. A person uses x and y whenever it is drawn, a particle
        // when its effect starts, so both must be set before the first Update or Draw.
        object->x = x;
        object->y = y;
        object->yBound = yBound;
        // The map only points to the object, while owned keeps it alive. Moving the unique_ptr
        // does not move the object, so the pointer in the map stays valid.
        objects[name] = object.get();
        owned.push_back(std::move(object));
    }
}

void Credits::LoadSettings()
{
    std::unique_ptr<unsigned char[]> text;
    rapidxml::xml_document<char> document;
    const Core::XmlNode* root = readRoot(kSettingsFile, text, document, "the credits show only their frame");
    // Returning before anything is cleared means that a failed reload leaves the present scenes,
    // foliage, logo and leaves in place.
    if (!root)
        return;

    // The index goes back together with the list, as the new file may have fewer scenes than the
    // old one.
    scenes.clear();
    currentScene = 0;
    for (const Core::XmlNode* e = root->first_node("Scene"); e; e = e->next_sibling("Scene"))
        scenes.emplace_back(e, objects);
    if (scenes.empty())
        Core::LogError(kSettingsFile, "has no \"Scene\": the credits show only their frame and logo");

    backLayers.clear();
    // Optional: without "Fon" there is no foliage, and nothing is logged.
    if (const Core::XmlNode* fon = root->first_node("Fon")) {
        for (const Core::XmlNode* e = fon->first_node("Leave"); e; e = e->next_sibling("Leave")) {
            LeafLayer layer(e);
            // A grid too small to wave has been logged by the picture.
            if (layer.leaf->mesh)
                backLayers.push_back(std::move(layer));
        }
    }

    // Dropped first, so that a reloaded file without the element does not keep the former logo.
    logo.reset();
    if (const Core::XmlNode* e = root->first_node("VelmoraLogo"))
        logo = std::make_shared<VelmoraLogo>(e, this);
    else
        Core::LogError(kSettingsFile, "has no \"VelmoraLogo\": the scenes, which the logo starts, do not play");

    // These "Leave" elements become hopping leaves; those under "Fon" have the same element name
    // but become foliage layers.
    leaves.clear();
    if (const Core::XmlNode* list = root->first_node("Leaves"))
        for (const Core::XmlNode* e = list->first_node("Leave"); e; e = e->next_sibling("Leave"))
            leaves.emplace_back(e);
}
