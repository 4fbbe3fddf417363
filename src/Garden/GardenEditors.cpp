// The garden's developer editors with the mouse and their overlays: the
// object editor picks the smallest object under the mouse, selects it or
// its whole purchase look, sets its pivot and drags the selection; the point
// editor adds, picks and drags the points of the butterflies' or the birds'
// point sets.
#include "Garden/Garden.h"

#include <cmath>

#include "Core/InputState.h"
#include "Garden/SceneEditing.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Scene/GardenStaticTexture.h"

namespace {

const char* const kFont = "arial";
// A point the right button adds lies this deep.
constexpr float kNewPointZ = -10.0f;
// A press picks a point within this many pixels in x and in y.
constexpr float kPointReach = 4.0f;

const Color kPanelColor(0, 255, 0, 100);
const Color kDepthLineColor(0, 0, 255, 255);
// The pivot, the point heights and the picked point.
const Color kRed(255, 0, 0, 255);
const Color kPickedColor(0, 255, 0, 200);
const Color kSelectedSetColor(51, 159, 28, 255);
const Color kSetColor(96, 243, 251, 255);

// Both tests are strict, so a point 3.9 pixels away is hit and one exactly 4 away is not. The
// depth z plays no part.
bool Near(const math::Vector3& position, const IPoint& point)
{
    return std::fabs(position.x - static_cast<float>(point.x)) < kPointReach &&
           std::fabs(position.y - static_cast<float>(point.y)) < kPointReach;
}

// The overlays turn texturing off for plain shapes and on before text. Both of them end with it
// on.
void Texturing(bool on)
{
    if (Render::device)
        Render::device->EnableTexturing(on);
}

int ScreenHeight()
{
    return Render::device ? Render::device->GetHeight() : 768;
}

void FilledRect(const Color& color, float x, float y, float w, float h)
{
    Render::PushColor(color);
    Render::DrawRectF(x, y, w, h);
    Render::PopColor();
}

// A line across the object's width at its depth key.
void DrawDepthLine(const GardenObject& object)
{
    // The depth key counts from the object's own y: a rectangle at y 200 with a bound of 150 gets
    // its line at 350.
    const IRect r = object.GetRect();
    const float at = static_cast<float>(r.y) + object.GetYBound();
    Render::PushColor(kDepthLineColor);
    Render::DrawLine(FPoint(static_cast<float>(r.x), at), FPoint(static_cast<float>(r.x + r.width), at));
    Render::PopColor();
}

// The 7 x 7 square about a position.
IRect PointSquare(const math::Vector3& p)
{
    // The cast drops the fraction first, so x 100.7 gives a square starting at 97, three pixels
    // either side of 100.
    return IRect(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 3, 7, 7);
}

// Works on the set with the list given in use and puts the set's own list
// back afterwards.
template <class Work>
void WithList(PointSet& set, int list, Work work)
{
    // Count, GetPoint and AddPoint take no list argument, so the list has to be chosen on the set
    // before the work runs.
    const int kept = set.GetListIndex();
    set.SetListIndex(list);
    work();
    set.SetListIndex(kept);
}

} // namespace

// The pick is a raw pointer into a set's list, with its index and its set beside it. The three are
// reset together, and this has to happen before the lists are read anew, or the overlay and the
// drag would follow a dead pointer.
void Garden::ClearSelectedPoint()
{
    selectedPoint = nullptr;
    selectedPointIndex = -1;
    selectedPointOwner = -1;
}

// The right button adds a segment to the chosen set; any other press looks for a point in all the
// sets.
void Garden::PointEditorPress(const IPoint& point)
{
    // Set before any check, so a press that hits nothing also counts as held; PointEditorDrag then
    // stops at the null pick.
    mouseHeld = true;
    // The drag counts from the press.
    lastMousePos = point;
    std::vector<PointSet>* sets = editedPointSets;
    if (!sets)
        return;
    if (Core::inputState.IsRightButtonDown()) {
        if (selectedPointSet < 0 || selectedPointSet >= static_cast<int>(sets->size()))
            return;
        PointSet& set = (*sets)[static_cast<std::size_t>(selectedPointSet)];
        if (editPointList < 0 || editPointList >= PointSet::kListCount)
            return;
        const math::Vector3 at(static_cast<float>(point.x), static_cast<float>(point.y), kNewPointZ);
        // The press is passed for both ends of the new segment. Its end becomes the pick, so
        // dragging on pulls it away from the start.
        WithList(set, editPointList, [&] {
            set.AddPoint(at, at);
            // Adding may move the list: every earlier pick is gone.
            selectedPoint = &set.lists[editPointList].back().end;
            selectedPointIndex = set.Count() - 1;
            selectedPointOwner = selectedPointSet;
        });
        return;
    }
    // The old pick goes first, so a press on empty ground leaves nothing picked.
    ClearSelectedPoint();
    for (std::size_t s = 0; s < sets->size(); ++s) {
        PointSet& set = (*sets)[s];
        if (editPointList < 0 || editPointList >= PointSet::kListCount)
            break;
        std::vector<PointSegment>& list = set.lists[editPointList];
        // The last set with a point under the mouse wins.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The start is tried before the end, so where both lie on one spot, the start is
            // picked.
            math::Vector3* picked = Near(list[i].start, point) ? &list[i].start
                                    : Near(list[i].end, point) ? &list[i].end
                                                               : nullptr;
            if (picked) {
                selectedPoint = picked;
                selectedPointIndex = static_cast<int>(i);
                selectedPointOwner = static_cast<int>(s);
                // Leaves the inner loop only: within a set the first segment hit counts, while the
                // later sets are still tried.
                break;
            }
        }
    }
}

void Garden::PointEditorDrag(const IPoint& point)
{
    if (!mouseHeld || !selectedPoint)
        return;
    // Adds the step since lastMousePos and leaves z alone. Neither this nor ObjectEditorMove
    // advances lastMousePos, so the caller has to do it after each move: going from 100 to 110 to
    // 115 must add 10 and then 5, not 10 and then 15.
    selectedPoint->x += static_cast<float>(point.x - lastMousePos.x);
    selectedPoint->y += static_cast<float>(point.y - lastMousePos.y);
}

void Garden::ObjectEditorPress(const IPoint& point)
{
    // Returns before mouseHeld is set, so saving neither starts a drag nor changes the selection.
    if (Core::inputState.IsRightButtonDown()) {
        SavePremiumPurchases();
        return;
    }
    mouseHeld = true;
    lastMousePos = point;
    const bool shift = Core::IsShiftDown();
    // Tested before shift alone, which would also be true here. The selection is kept and only its
    // first object gets a pivot, counted from that object's position: a press at x 130 on an
    // object at x 100 gives 30.
    if (shift && Core::IsControlDown()) {
        if (!editSelection.empty()) {
            GardenObject* first = editSelection.front();
            first->SetPivot(static_cast<float>(point.x) - first->GetX(), static_cast<float>(point.y) - first->GetY());
        }
    } else if (shift) {
        // pickedObject comes from the last mouse move, not from this press. Find turns the names
        // in the purchases into objects.
        editSelection = PurchaseLookOf(
            purchases, [this](const std::string& name) { return Find(name); }, pickedObject);
    } else {
        // A plain press replaces the selection, and over empty ground it empties it.
        editSelection.clear();
        if (pickedObject)
            editSelection.push_back(pickedObject);
    }
    // The anchor is where the first object stood before the drag, cut to whole pixels. With
    // nothing selected the old anchor stays.
    if (!editSelection.empty())
        editAnchor = IPoint(static_cast<int>(editSelection.front()->GetX()),
                            static_cast<int>(editSelection.front()->GetY()));
}

void Garden::ObjectEditorMove(const IPoint& point)
{
    // A press of the point editor drags its point, not the selection.
    if (mouseHeld && pointEditMode == 0) {
        const float dx = static_cast<float>(point.x - lastMousePos.x);
        const float dy = static_cast<float>(point.y - lastMousePos.y);
        for (GardenObject* object : editSelection)
            object->Move(dx, dy);
        return;
    }
    // Also reached while the point editor holds the mouse. During a drag of the selection the pick
    // stays as it was.
    pickedObject = PickSmallestObject(objects, point);
}

void Garden::DrawObjectEditor()
{
    const int h = ScreenHeight();
    Texturing(false);
    // At a height of 768 the panel spans y 673 to 768.
    FilledRect(kPanelColor, 250.0f, static_cast<float>(h - 95), 400.0f, 95.0f);
    if (!editSelection.empty()) {
        for (const GardenObject* object : editSelection) {
            const IRect r = object->GetRect();
            DrawEditorOutline(r);
            DrawDepthLine(*object);
            // The pivot is kept relative to the object, so the rectangle's corner is added back.
            // Two thin bars then cross there.
            const float px = static_cast<float>(r.x) + object->GetPivotX();
            const float py = static_cast<float>(r.y) + object->GetPivotY();
            FilledRect(kRed, px, py - 5.0f, 1.0f, 10.0f);
            FilledRect(kRed, px - 5.0f, py - 1.0f, 10.0f, 1.0f);
        }
        const GardenObject* first = editSelection.front();
        // The cast only tests the type. Unless all three conditions hold, a null is handed on in
        // place of the aura's texture id.
        const bool showAura =
            objectEditMode == 1 && first->activeObject && dynamic_cast<const GardenStaticTexture*>(first);
        Texturing(true);
        Render::SetCurrentFont(kFont);
        // Every selected object is outlined, but the text describes the first one alone.
        DrawEditedObjectInfo(*first, h, Core::inputState.GetMousePos(), showAura ? &first->auraTextureId : nullptr);
    }
    if (pickedObject) {
        // The text above may have left texturing on, so it goes off again for the outline.
        Texturing(false);
        Render::PushColor(kPickedColor);
        DrawEditorOutline(pickedObject->GetRect());
        Render::PopColor();
        DrawDepthLine(*pickedObject);
    }
    Texturing(true);
}

void Garden::DrawPointEditor()
{
    const int h = ScreenHeight();
    Texturing(false);
    // At a height of 768 the panel spans y 334 to 384, and the two text lines below, at 364 and
    // 349, fall inside it.
    FilledRect(kPanelColor, 0.0f, static_cast<float>(h / 2 - 50), 200.0f, 50.0f);
    std::vector<PointSet>* sets = editedPointSets;
    if (sets) {
        for (std::size_t s = 0; s < sets->size(); ++s) {
            PointSet& set = (*sets)[s];
            WithList(set, editPointList, [&] {
                // One colour is pushed for the whole set and popped after its last segment, so the
                // heights can bring their own.
                Render::PushColor(static_cast<int>(s) == selectedPointSet ? kSelectedSetColor : kSetColor);
                for (int i = 0; i < set.Count(); ++i) {
                    const math::Vector3 first = set.GetPoint(i);
                    const math::Vector3 second = set.GetPoint2(i);
                    Render::DrawLine(FPoint(second.x, second.y), FPoint(first.x, first.y));
                    Render::DrawFrame(PointSquare(first));
                    Render::DrawFrame(PointSquare(second));
                }
                Render::PopColor();
                if (showPointHeights) {
                    Render::PushColor(kRed);
                    for (int i = 0; i < set.Count(); ++i) {
                        const math::Vector3 first = set.GetPoint(i);
                        const math::Vector3 second = set.GetPoint2(i);
                        // The height is drawn as a shift in y: a point at y 300 with z -10 has its
                        // red end at 290.
                        Render::DrawLine(FPoint(first.x, first.y + first.z), FPoint(second.x, second.y + second.z));
                    }
                    Render::PopColor();
                }
            });
        }
    }
    // Drawn after the sets so that the picked point lies on top of its frame. It reads through the
    // raw pointer, hence the need to clear the pick in time.
    if (selectedPoint)
        FilledRect(kRed, selectedPoint->x - 3.0f, selectedPoint->y - 3.0f, 7.0f, 7.0f);
    Texturing(true);
    Render::SetCurrentFont(kFont);
    // Mode 2 is labelled as birds, every other mode as butterflies.
    Render::PrintStringAt(5, h / 2 - 20, pointEditMode == 2 ? "EDIT_BIRD" : "EDIT_BUTTERFLY", 1.0f, 0, false, false);
    // Stays empty when no set is chosen, and the label is then printed alone.
    std::string name;
    if (sets && selectedPointSet >= 0 && selectedPointSet < static_cast<int>(sets->size()))
        name = (*sets)[static_cast<std::size_t>(selectedPointSet)].DisplayName();
    Render::PrintStringAt(5, h / 2 - 35, "Name: " + name, 1.0f, 0, false, false);
}
