#pragma once
// What the garden's and the hall's developer object editors share: picking
// the smallest object under the mouse, the objects a Shift press selects as
// one purchase look, choosing the look of the purchases that show an object,
// the arrow keys' steps, and the outline and the text lines of the edited
// object.
#include <functional>
#include <string>
#include <vector>

#include "Garden/Purchase.h"
#include "Scene/GardenObject.h"
#include "Scene/OverlayLine.h"
#include "math/IPoint.h"
#include "math/IRect.h"

// A scene's lookup of its objects by name; null for a name it lacks.
using SceneObjectLookup = std::function<GardenObject*(const std::string&)>;

// The object with the smallest rectangle that holds the point (left and
// bottom edges in, right and top out), among the enabled objects of the map
// and their children; rectangles of a million square pixels or more (the
// ground, the walls) never win, and a tie keeps the earlier one. Null when
// nothing is under the point.
GardenObject* PickSmallestObject(const GardenObjectMap& objects, const IPoint& point);

// What a Shift press on the picked object selects: the first object of any
// purchase look (purchases, looks and names in order) that is the picked one
// or holds it as a child; that object followed by its children when it has
// any, otherwise every object of that look the scene holds. Empty when no
// look shows the picked object.
std::vector<GardenObject*> PurchaseLookOf(const std::vector<Purchase>& purchases, const SceneObjectLookup& find,
                                          const GardenObject* picked);

// Every purchase one of whose looks names the object, or names an object
// that holds it as a child, gets the look given, kept within its looks.
void ChoosePurchaseLookOf(std::vector<Purchase>& purchases, const SceneObjectLookup& find, const GardenObject* object,
                          int look);

// An arrow key as "KeyPress" gives it: Left -37, Up -38, Right -39, Down -40.
bool IsArrowKey(int key);
// The background key: a background object (depth key past the scenes'
// background bound) goes to the front's key 0, any other to the background
// key 1000.
void ToggleBackground(GardenObject& object);

// One pixel in the arrow key's direction, y upward.
IPoint ArrowKeyStep(int key);

// An arrow key on the selected objects: with Shift each moves a pixel its
// way; without, each one's depth key changes by Up +1, Down -1, Right +16,
// Left -16.
void NudgeByArrowKey(const std::vector<GardenObject*>& objects, int key, bool shift);

// The rectangle's four edges as one-pixel lines in the current colour.
void DrawEditorOutline(const IRect& rect);

// The text lines about the first selected object at the left edge 255 from
// the top of a screen of the given height: its kind by its depth key, its
// name and rectangle, its depth key, its aura picture when one is given,
// and the mouse position, in that order.
std::vector<OverlayLine> EditedObjectInfoLines(const GardenObject& object, int screenHeight, const IPoint& mouse,
                                               const std::string* auraName);
// Prints those lines in the current font and colour.
void DrawEditedObjectInfo(const GardenObject& object, int screenHeight, const IPoint& mouse,
                          const std::string* auraName);
