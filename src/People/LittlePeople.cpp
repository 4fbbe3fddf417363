/*
 * Creates the farmer, registers him in the shared person pointers and passes mouse input and scene
 * objects on to him. Presses in the scene, moves and releases reach his phone dialogs first and
 * then, while the editor is active, its handlers; MouseDown handles the click on the farmer
 * himself. Linking a scene object needs its hand-object record, so the constructor's LoadSettings
 * has to come before LinkObjects.
 */
#include "People/LittlePeople.h"

#include "App/PersonSet.h"
#include "Core/ScriptCall.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"

const char* const LittlePeople::kSettingsFile = "Radur_Settings.xml";
const char* const LittlePeople::kPhoneDialogFile = "PhoneDialog.xml";

namespace {

// A hand object's picture and place are given for its corner, which lies
// this far from where the farmer holds or puts it.
const IPoint kHandPictureCorner(110, 95);
constexpr float kLinkedObjectDepth = 500.0f;

// The hover box on his feet.
constexpr float kHoverHalfWidth = 30.0f;
constexpr float kHoverHeight = 80.0f;

} // namespace

LittlePeople::LittlePeople(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kPeople, inGarden)
{
    _defaultAnim = inGarden ? "Radur_InGarden_Neytral" : "Neytral";
    // Built from the default name, so that must be set first: he starts in "Neytral1" in the hall.
    _currentAnim = _defaultAnim + "1";
    _personName = "Radur";
    currentPersons.farmer = this;
    LoadCloudBubbles();
    LoadSettings();
}

LittlePeople::~LittlePeople()
{
    // Nothing else forgets him: a pointer left here would reach a deleted
    // person from the scripts and the scenes.
    if (currentPersons.farmer == this)
        currentPersons.farmer = nullptr;
    // Each pointer is cleared only while it is his, so a farmer registered since then stays
    // registered.
    if (gardenFarmer == this)
        gardenFarmer = nullptr;
    if (hallFarmer == this)
        hallFarmer = nullptr;
}

bool LittlePeople::MouseDown(const IPoint&)
{
    return TakeClick("Radur", "RadurOnClick");
}

void LittlePeople::MouseMove(const IPoint& point)
{
    HoverOnFeet(point, kHoverHalfWidth, kHoverHeight);
    _phoneDialogs.MouseMove(point);
    if (_editorActive)
        EditorMouseMove(point);
}

void LittlePeople::MouseUp(const IPoint& point)
{
    _phoneDialogs.MouseUp(point);
    if (_editorActive)
        EditorMouseUp();
}

void LittlePeople::LinkObjects(GardenObjectMap& objects)
{
    // A name missing from the scene or from his records is skipped; the phone dialogs load either
    // way.
    for (const char* held : {"Vedro", "Box", "Basket"}) {
        auto object = objects.find(held);
        if (object != objects.end() && object->second && _handObjects.count(held))
            LinkHandObject(object->second, held);
    }
    _phoneDialogs.Load(hallInstance, kPhoneDialogFile);
}

void LittlePeople::LinkHandObject(GardenObject* object, const std::string& objectName)
{
    auto record = _handObjects.find(objectName);
    if (record == _handObjects.end() || !object)
        return;
    record->second.sceneObject = object;
    // A record at (300, 400) puts the object's corner at (190, 305).
    object->x = static_cast<float>(record->second.position.x - kHandPictureCorner.x);
    object->y = static_cast<float>(record->second.position.y - kHandPictureCorner.y);
    object->yBound = kLinkedObjectDepth;
}

void LittlePeople::SceneMouseDown(const IPoint& point)
{
    _phoneDialogs.MouseDown(point);
    if (_editorActive)
        EditorMouseDown(point);
}

bool LittlePeople::IsNotEditing() const
{
    return !_editorPose && !_editorActive;
}
