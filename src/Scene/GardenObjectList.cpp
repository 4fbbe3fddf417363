/*
 * Runs an operation over a list of borrowed objects in list order, and refills such a list with
 * branches read from a description file.
 */
#include "Scene/GardenObjectList.h"

#include "Core/Log.h"
#include "Scene/DescriptionFile.h"
#include "Scene/MegaBranch.h"
#include "Scene/SceneXml.h"

namespace {

const char* const kLogTitle = "GardenObjectList";

} // namespace

void GardenObjectList::UpdateAll(float dt)
{
    for (GardenObject* object : *this)
        object->Update(dt);
}

void GardenObjectList::MouseMoveAll(const IPoint& point)
{
    for (GardenObject* object : *this)
        object->MouseMove(point);
}

void GardenObjectList::SetEnabledAll(bool on)
{
    for (GardenObject* object : *this)
        object->SetEnabled(on);
}

void GardenObjectList::AppendTo(std::vector<GardenObject*>& target) const
{
    // The target must not be this same list, as a vector cannot insert its own range into itself.
    target.insert(target.end(), begin(), end());
}

bool LoadObjectStateLists(GardenObjectList& list, const std::string& path)
{
    const DescriptionFile document(path, kLogTitle);
    if (!document.root())
        return false;
    // Comes after the root check, so a failed read costs nothing; from here on the old pointers
    // are gone even if no branch follows.
    list.clear();
    const Core::XmlNode* state = document.root()->first_node("state");
    if (!state) {
        Core::LogError(kLogTitle, path + " has no \"state\"; no branches");
        return true;
    }
    for (const Core::XmlNode* element = state->first_node("Object"); element;
         element = element->next_sibling("Object")) {
        std::string name;
        if (!Core::ReadXmlAttribute(element, "name", name)) {
            Core::LogError(kLogTitle, "skipped a branch without \"name\": " + Scene::ElementText(element));
            continue;
        }
        // The list will not delete the branch, so whoever called the loader has to.
        list.push_back(new MegaBranch(element, name));
    }
    return true;
}
