/*
 * Finds scene objects by point or by purchase look, then changes the look, place or depth key of
 * what was found and describes it on screen. A pick gives one object; PurchaseLookOf widens it to
 * a selection through the purchase names and the scene's lookup, and NudgeByArrowKey works on such
 * a selection. The functions keep no state between calls: changes go straight into the objects and
 * purchases passed in. Pointers returned here are the scene's own, so they are good just as long
 * as its objects live.
 */
#include "Garden/SceneEditing.h"

#include <algorithm>

#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Scene/DrawDepth.h"

namespace {

// The best rectangle a pick starts from: 1000 x 1000.
constexpr long long kLargestPicked = 1000000;

// Half-open on both axes: with x 10 and width 20, columns 10 to 29 are in and 30 is out, so two
// rectangles sharing an edge don't both claim a point. A zero or negative size holds no point.
bool Holds(const IRect& r, const IPoint& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// The object lines stand at the left edge 255.
constexpr int kInfoX = 255;

// The depth key the background key gives an object.
constexpr float kBackgroundKey = 1000.0f;

} // namespace

// A disabled object is passed over together with its children, while a child's own enabled flag is
// not asked.
GardenObject* PickSmallestObject(const GardenObjectMap& objects, const IPoint& point)
{
    GardenObject* picked = nullptr;
    long long best = kLargestPicked;
    auto consider = [&](GardenObject* object) {
        const IRect r = object->GetRect();
        // Widened before the multiplication, so a huge rectangle cannot overflow int and come out
        // small.
        const long long area = static_cast<long long>(r.width) * r.height;
        // With a 200 x 100 object (20000) already picked, a 50 x 40 one (2000) under the same
        // point replaces it; an equal area does not, because the comparison is strict.
        if (Holds(r, point) && area < best) {
            best = area;
            picked = object;
        }
    };
    for (const auto& entry : objects) {
        if (!entry.second->IsEnabled())
            continue;
        consider(entry.second);
        if (entry.second->HasChildren())
            for (GardenObject* child : entry.second->GetChildren())
                consider(child);
    }
    return picked;
}

// Stops at the first match, so when several looks name the picked object, the order of the
// purchases decides which one is selected.
std::vector<GardenObject*> PurchaseLookOf(const std::vector<Purchase>& purchases, const SceneObjectLookup& find,
                                          const GardenObject* picked)
{
    if (!picked)
        return {};
    for (const Purchase& purchase : purchases)
        for (const std::vector<std::string>& look : purchase.variants)
            for (const std::string& name : look) {
                GardenObject* object = find(name);
                // A name the scene lacks is skipped, not treated as an error; the search goes on
                // with the next name.
                if (!object || (object != picked && !object->HasChild(picked)))
                    continue;
                std::vector<GardenObject*> selection;
                // An object with children forms the selection alone with them, and the other names
                // of its look stay out. The named object comes first even when the pick was one of
                // its children.
                if (object->HasChildren()) {
                    selection.push_back(object);
                    const std::vector<GardenObject*> children = object->GetChildren();
                    selection.insert(selection.end(), children.begin(), children.end());
                } else {
                    for (const std::string& member : look)
                        if (GardenObject* shown = find(member))
                            selection.push_back(shown);
                }
                return selection;
            }
    return {};
}

// Unlike PurchaseLookOf this goes through the whole list, so several purchases sharing an object
// change together.
void ChoosePurchaseLookOf(std::vector<Purchase>& purchases, const SceneObjectLookup& find, const GardenObject* object,
                          int look)
{
    if (!object)
        return;
    for (Purchase& purchase : purchases) {
        bool shows = false;
        for (const std::vector<std::string>& names : purchase.variants)
            for (const std::string& name : names) {
                const GardenObject* named = find(name);
                // The name is compared as well as the pointer, so a match by name holds even when
                // the lookup returns null.
                shows = shows || name == object->name || named == object || (named && named->HasChild(object));
            }
        // The size becomes an int before 1 is taken off, so the bound cannot wrap around as
        // unsigned. With three looks, 5 becomes 2 and -1 becomes 0.
        if (shows)
            purchase.chosenVariant = std::clamp(look, 0, std::max(0, static_cast<int>(purchase.variants.size()) - 1));
    }
}

bool IsArrowKey(int key)
{
    return key >= -40 && key <= -37;
}

// Any key not listed falls to the default and steps down, so callers should test with IsArrowKey
// first.
IPoint ArrowKeyStep(int key)
{
    switch (key) {
    case -37:
        return IPoint(-1, 0);
    case -39:
        return IPoint(1, 0);
    case -38:
        return IPoint(0, 1);
    default:
        return IPoint(0, -1);
    }
}

// One component of the step is zero, so testing y is enough to tell the two axes apart: Left gives
// (-1, 0) and a depth change of -16. The list must hold no null pointers.
void NudgeByArrowKey(const std::vector<GardenObject*>& objects, int key, bool shift)
{
    const IPoint step = ArrowKeyStep(key);
    // A pixel up or down, 16 sideways.
    const float depth = step.y != 0 ? static_cast<float>(step.y) : 16.0f * static_cast<float>(step.x);
    for (GardenObject* object : objects) {
        if (shift)
            object->Move(static_cast<float>(step.x), static_cast<float>(step.y));
        else
            object->yBound += depth;
    }
}

// The right and top lines lie at x + width and y + height, the first column and row that Holds
// leaves out.
void DrawEditorOutline(const IRect& rect)
{
    const float left = static_cast<float>(rect.x);
    const float bottom = static_cast<float>(rect.y);
    const float right = static_cast<float>(rect.x + rect.width);
    const float top = static_cast<float>(rect.y + rect.height);
    Render::DrawLine(FPoint(left, bottom), FPoint(right, bottom));
    Render::DrawLine(FPoint(right, bottom), FPoint(right, top));
    Render::DrawLine(FPoint(right, top), FPoint(left, top));
    Render::DrawLine(FPoint(left, top), FPoint(left, bottom));
}

// Offsets are fixed per line, so leaving out the aura moves nothing else. At height 600 the mouse
// line stands at 565, the name at 550, the depth key at 535, the kind at 520 and the aura at 508.
std::vector<OverlayLine> EditedObjectInfoLines(const GardenObject& object, int screenHeight, const IPoint& mouse,
                                               const std::string* auraName)
{
    const IRect rect = object.GetRect();
    const int h = screenHeight;
    std::vector<OverlayLine> lines;
    lines.push_back({kInfoX, h - 80, object.GetYBound() > kBackgroundYBound ? "Background object" : "Normal object"});
    lines.push_back({kInfoX, h - 50,
                     "Object name:" + object.name + ", " + Core::IntToString(rect.x) + "; " +
                         Core::IntToString(rect.y) + "; " + Core::IntToString(rect.width) + "; " +
                         Core::IntToString(rect.height)});
    // The cast drops the fraction: a key of 12.7 is shown as 12.
    lines.push_back({kInfoX, h - 65, "yBound:" + Core::IntToString(static_cast<int>(object.GetYBound()))});
    if (auraName)
        lines.push_back({kInfoX, h - 92, "Aura: " + *auraName});
    lines.push_back({kInfoX, h - 35, "Mouse position:" + Core::IntToString(mouse.x) + " ; " + Core::IntToString(mouse.y)});
    return lines;
}

void DrawEditedObjectInfo(const GardenObject& object, int screenHeight, const IPoint& mouse,
                          const std::string* auraName)
{
    PrintOverlayLines(EditedObjectInfoLines(object, screenHeight, mouse, auraName));
}

// The previous key is not remembered, so toggling twice does not bring back a key such as 37.5.
void ToggleBackground(GardenObject& object)
{
    object.yBound = object.GetYBound() > kBackgroundYBound ? 0.0f : kBackgroundKey;
}
