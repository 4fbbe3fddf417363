// The hall's loading: its object factory and the readers of the "Objects"
// section, first load and developer reload.
#include "Hall/Hall.h"

#include <algorithm>
#include <memory>

#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Hall/HallClock.h"
#include "Hall/HallCoop.h"
#include "Hall/HallDogBowl.h"
#include "Hall/HallDynamicLantern.h"
#include "Hall/HallGrammophone.h"
#include "Hall/HallIce.h"
#include "Hall/HallKamin.h"
#include "Hall/HallLeaves.h"
#include "Hall/HallPaintBox.h"
#include "Hall/HallPendulum.h"
#include "Hall/HallSeno.h"
#include "Hall/HallSurrealism.h"
#include "Hall/HallTractor.h"
#include "Hall/HallWall2.h"
#include "Hall/HayObject.h"
#include "People/Chicken.h"
#include "People/Cow.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Scene/Ball.h"
#include "Scene/Basket.h"
#include "Scene/FloorAppearObject.h"
#include "Scene/GardenKost.h"
#include "Scene/GardenLeaves.h"
#include "Scene/GardenPhone.h"
#include "Scene/GardenStandartObject.h"
#include "Scene/GardenStaticTexture.h"
#include "Scene/LP_StaticTexture.h"
#include "Scene/VevezAppearObject.h"
#include "Scene/VevezDynamicLantern.h"
#include "Scene/WallGate.h"

namespace {

const char* const kLogTitle = "Hall";

// The persons and animals that take the objects they handle, in this order.
const char* const kLinkedPeople[] = {"LittlePeople", "Tom", "Dog", "Cow", "Chicken1", "Chicken2", "Chicken3"};

float NumberAttr(const Core::XmlNode* element, const char* name)
{
    return Core::StrToFloat(Core::GetStringAttr(element, name));
}

} // namespace

// Makes the object for a type name, compared exactly and with case, and returns null for a name it
// does not know. The caller owns the result. Chickens and both kinds of leaves are also entered in
// lists of the hall, which hold plain pointers and own nothing, so calling this changes the hall
// even before the object has a place in _objects.
GardenObject* Hall::CreateObject(const std::string& type, const Core::XmlNode* element, const std::string& name)
{
    // Touch angle, push factor, push limit, damping and wind frequency of
    // every swinging fitting.
    const float touch = 30.0f, push = 1.0f, limit = 100.0f, damping = 1.01f, wind = 5.0f;
    if (type == "staticTexture")
        return new GardenStaticTexture(element, name);
    if (type == "VevezAppearObject")
        return new VevezAppearObject(element, name);
    if (type == "FloorAppearObject")
        return new FloorAppearObject(element, name);
    if (type == "littlePeople")
        return new LittlePeople(element, name, false);
    if (type == "Dog")
        return new Dog(element, name, false);
    if (type == "Cow")
        return new Cow(element, name, false);
    if (type == "Chicken") {
        Chicken* made = new Chicken(element, name, false);
        _chickens.push_back(made);
        return made;
    }
    if (type == "HallLeaves") {
        HallLeaves* made = new HallLeaves(element, name);
        _hallLeaves.push_back(made);
        return made;
    }
    // Only leaves placed directly in the section enter this list. Those inside a HallLeaves are
    // made and owned by that object and are reached through it.
    if (type == "Leaves") {
        GardenLeaves* made = new GardenLeaves(element, name);
        _leaves.push_back(made);
        return made;
    }
    if (type == "lpStaticTexture")
        return new LP_StaticTexture(element, name);
    if (type == "Basket")
        return new Basket(element, name);
    if (type == "StandartObject")
        return new GardenStandartObject(element, name);
    if (type == "HayObject")
        return new HayObject(element, name);
    if (type == "Phone")
        return new GardenPhone(element, name);
    if (type == "HallKamin")
        return new HallKamin(element, name);
    if (type == "HallClock")
        return new HallClock(element, name);
    if (type == "HallWall2")
        return new HallWall2(element, name);
    if (type == "Ball")
        return new Ball(element, name);
    if (type == "Linda")
        return new Linda(element, name, false);
    if (type == "Tom")
        return new Tom(element, name, false);
    if (type == "VevezDynamicLantern")
        return new VevezDynamicLantern(element, name, touch, push, limit, damping, wind);
    if (type == "HallDynamicLantern")
        return new HallDynamicLantern(element, name, touch, push, limit, damping, wind);
    if (type == "HallTractor")
        return new HallTractor(element, name);
    if (type == "HallIce")
        return new HallIce(element, name);
    if (type == "WallGate")
        return new WallGate(element, name);
    if (type == "DogBowl")
        return new HallDogBowl(element, name);
    if (type == "Seno")
        return new HallSeno(element, name);
    if (type == "Pendulum")
        return new HallPendulum(element, name, touch, push, limit, damping, wind);
    if (type == "Surrealism")
        return new HallSurrealism(element, name);
    if (type == "PaintBox")
        return new HallPaintBox(element, name);
    if (type == "Grammophone")
        return new HallGrammophone(element, name);
    if (type == "Coop")
        return new HallCoop(element, name);
    return nullptr;
}

// Reads the name and type, makes the object and sets its position. The name goes back through the
// reference because the callers need it as the key in _objects; it is filled in even when null is
// returned. The caller owns the object.
GardenObject* Hall::MakePlacedObject(const Core::XmlNode* element, std::string& name)
{
    name = Core::GetStringAttr(element, "name");
    const std::string type = Core::GetStringAttr(element, "type");
    GardenObject* made = CreateObject(type, element, name);
    if (!made) {
        Core::LogError(kLogTitle, "object \"" + name + "\" has the unknown type \"" + type + "\" and is skipped");
        return nullptr;
    }
    // The position is written after construction, so these values replace whatever the constructor
    // put there.
    made->x = NumberAttr(element, "x");
    made->y = NumberAttr(element, "y");
    made->yBound = NumberAttr(element, "yBound");
    return made;
}

// Fills _objects from the section and keeps the first object of each name, including one that was
// in the map before the call. A null section adds nothing.
void Hall::LoadObjects(const Core::XmlNode* section)
{
    _leaves.clear();
    _hallLeaves.clear();
    for (const Core::XmlNode* element = section ? section->first_node() : nullptr; element;
         element = element->next_sibling()) {
        // Comments and text between the elements are nodes too, and they describe no object.
        if (element->type() != rapidxml::node_element)
            continue;
        std::string name;
        // The unique_ptr holds the object until its name proves free, so each early continue
        // deletes it.
        std::unique_ptr<GardenObject> made(MakePlacedObject(element, name));
        if (!made)
            continue;
        // The first object of a name stays; the second would be unreachable
        // and never deleted, so it goes at once.
        if (_objects.count(name)) {
            Core::LogError(kLogTitle, "a second object named \"" + name + "\" is deleted");
            // CreateObject may have entered the object in a leaf list. It has to leave the list
            // before the continue deletes it, or the list would keep a dangling pointer.
            ForgetObject(made.get());
            continue;
        }
        // From here the map holds the object as a plain pointer; ReloadObjects deletes it when it
        // puts another in its place.
        _objects[name] = made.release();
    }
    _editorHoverObject = nullptr;
}

// Builds the section's objects anew and swaps each into the slot of its name, where LoadObjects
// would keep the old one. Objects whose names are not in the section stay as they are. The lists
// of plain pointers are emptied first, because the objects they name are about to be deleted, and
// CreateObject fills the chicken and leaf lists again along the way.
void Hall::ReloadObjects(const Core::XmlNode* section)
{
    _chickens.clear();
    _leaves.clear();
    _hallLeaves.clear();
    // The old objects may be in these.
    _editorSelection.clear();
    _drawList.clear();
    _editorHoverObject = nullptr;
    for (const Core::XmlNode* element = section ? section->first_node() : nullptr; element;
         element = element->next_sibling()) {
        // The object named "LittlePeople" is left out by name, not by type, so the present one
        // lives on with its state; the section's values for it are not applied here.
        if (element->type() != rapidxml::node_element || Core::GetStringAttr(element, "name") == "LittlePeople")
            continue;
        std::string name;
        GardenObject* made = MakePlacedObject(element, name);
        if (!made)
            continue;
        // For a new name the map makes an empty slot, and deleting its null pointer does nothing.
        // For a known name the old object goes only after the new one has been made.
        GardenObject*& slot = _objects[name];
        // The bone can be an object of the map as well. Clearing _bone before the delete keeps
        // ReplaceBone from deleting the same object a second time.
        if (_bone && slot == _bone)
            _bone = nullptr;
        delete slot;
        slot = made;
    }
    if (currentPersons.farmer)
        currentPersons.farmer->LoadSettings();
    if (currentPersons.dog)
        currentPersons.dog->LoadSettings();
    // Linking waits until every slot has its final object, since LinkObjects is given the map and
    // should find no object that is about to be replaced.
    LinkPeople();
    // These pointers may still name the replaced objects, so they are looked up again. Each
    // becomes null if the name is missing or belongs to an object of another class.
    hallTom = dynamic_cast<Tom*>(FindObject("Tom"));
    hallDog = dynamic_cast<Dog*>(FindObject("Dog"));
}

void Hall::ForgetObject(const GardenObject* object)
{
    // Only addresses are compared, so an object of any class may be passed, and one that is in
    // neither list changes nothing. The object itself is not deleted.
    _leaves.erase(std::remove(_leaves.begin(), _leaves.end(), object), _leaves.end());
    _hallLeaves.erase(std::remove(_hallLeaves.begin(), _hallLeaves.end(), object), _hallLeaves.end());
}

void Hall::LinkPeople()
{
    // A person who is not in this hall is simply passed over.
    for (const char* person : kLinkedPeople)
        if (GardenObject* object = FindObject(person))
            object->LinkObjects(_objects);
}
