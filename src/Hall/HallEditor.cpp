// The developer's object editor of the hall: picking the smallest object
// under the mouse, selecting objects or a whole purchase look, dragging
// them, and the keys that move, re-layer and re-choose them and their auras.
#include "Hall/Hall.h"

#include <algorithm>

#include "Core/InputState.h"
#include "Garden/SceneEditing.h"

namespace {

// Key codes as "KeyPress" gives them: other keys than characters come as
// their virtual key negated.
constexpr int kKeyPageUp = -33;
constexpr int kKeyPageDown = -34;
constexpr int kKeyEscape = -27;
// B is matched as its negated virtual key, -66, while DeveloperKey matches the digits as plain
// characters.
constexpr int kKeyB = -'B';

// Walks depth first, a parent before its children. A disabled object drops its whole subtree, but
// one left out for lack of an aura still has its children visited.
void AppendEnabledTree(GardenObject* object, bool auraOnly, std::vector<GardenObject*>& order)
{
    if (!object->IsEnabled())
        return;
    if (!auraOnly || object->auraTexture)
        order.push_back(object);
    for (GardenObject* child = object->FirstChild(); child; child = object->FindChildAfter(child))
        AppendEnabledTree(child, auraOnly, order);
}

} // namespace

// A plain press selects the hovered object, or nothing when none is hovered. Shift selects the
// whole look of the hovered object, and Shift with Control keeps the selection and sets the pivot
// of its first object.
void Hall::EditorPress(const IPoint& point)
{
    _editorDragging = true;
    _lastMousePos = point;
    const bool shift = Core::IsShiftDown();
    if (!shift) {
        _editorSelection.clear();
        if (_editorHoverObject)
            _editorSelection.push_back(_editorHoverObject);
    } else if (Core::IsControlDown()) {
        if (!_editorSelection.empty()) {
            GardenObject* first = _editorSelection.front();
            // The pivot is relative to the object's position: a press at x 130 on an object at x
            // 100 gives a pivot x of 30.
            first->SetPivot(static_cast<float>(point.x) - first->x, static_cast<float>(point.y) - first->y);
        }
    } else {
        _editorSelection = LookOf(_editorHoverObject);
    }
    // Remembers where the first selected object stood, which is the place Escape brings it back to
    // in DeveloperKey.
    if (!_editorSelection.empty())
        _dragStart = math::Vector3(_editorSelection.front()->x, _editorSelection.front()->y, 0.0f);
}

void Hall::EditorHover(const IPoint& point)
{
    // MouseMove calls this only while nothing is dragged, so the hovered object stays the same
    // during a drag.
    _editorHoverObject = PickSmallestObject(_objects, point);
}

std::vector<GardenObject*> Hall::LookOf(const GardenObject* hovered) const
{
    return PurchaseLookOf(
        _purchases, [this](const std::string& name) { return FindObject(name); }, hovered);
}

std::vector<GardenObject*> Hall::EditorOrder(bool auraOnly) const
{
    std::vector<GardenObject*> order;
    for (const auto& entry : _objects)
        AppendEnabledTree(entry.second, auraOnly, order);
    return order;
}

// Replaces the selection by one neighbour of its first object in the given order. A first object
// that is not in the order counts as standing at 0, so a step of 1 then selects the second entry,
// or the first if there is only one.
void Hall::StepSelection(const std::vector<GardenObject*>& order, int step)
{
    if (order.empty())
        return;
    const int count = static_cast<int>(order.size());
    int at = 0;
    if (!_editorSelection.empty()) {
        auto it = std::find(order.begin(), order.end(), _editorSelection.front());
        if (it != order.end())
            at = static_cast<int>(it - order.begin());
    }
    // Wraps at both ends. The added count is needed because % keeps the sign: with 5 objects,
    // stepping -1 from 0 gives -1, then 4.
    at = ((at + step) % count + count) % count;
    _editorSelection.assign(1, order[static_cast<std::size_t>(at)]);
}

// The selection must not be empty, as its first object is read unchecked; DeveloperKey tests this
// before the call.
void Hall::ChooseVariantOfSelected(int variant)
{
    ChoosePurchaseLookOf(
        _purchases, [this](const std::string& name) { return FindObject(name); }, _editorSelection.front(), variant);
}

void Hall::DeveloperKey(int key)
{
    // Mode 2 edits the objects themselves and mode 1 their auras; in other modes the keys do
    // nothing here.
    if (_editorMode == 2) {
        if (key >= '0' && key <= '5') {
            if (!_editorSelection.empty())
                ChooseVariantOfSelected(key - '0');
        } else if (key == kKeyB) {
            if (!_editorSelection.empty()) {
                GardenObject* first = _editorSelection.front();
                ToggleBackground(*first);
            }
        } else if (IsArrowKey(key)) {
            NudgeByArrowKey(_editorSelection, key, Core::IsShiftDown());
        } else if (key == kKeyPageUp || key == kKeyPageDown) {
            StepSelection(EditorOrder(false), key == kKeyPageUp ? 1 : -1);
        } else if (key == kKeyEscape) {
            if (!_editorSelection.empty()) {
                const GardenObject* first = _editorSelection.front();
                // The offset is taken once, before the loop moves the first object too. If that
                // one was dragged from x 200 to 260, every selected object moves by -60, which
                // keeps their distances to each other.
                const float dx = _dragStart.x - first->x;
                const float dy = _dragStart.y - first->y;
                for (GardenObject* object : _editorSelection)
                    object->Move(dx, dy);
            }
            _editorDragging = false;
        }
    } else if (_editorMode == 1) {
        if (IsArrowKey(key)) {
            // An aura is moved only when exactly one object is selected and it has an aura
            // texture. The object stays where it is, since only auraPosition changes.
            if (_editorSelection.size() == 1 && _editorSelection.front()->auraTexture) {
                const IPoint step = ArrowKeyStep(key);
                IPoint& aura = _editorSelection.front()->auraPosition;
                aura = IPoint(aura.x + step.x, aura.y + step.y);
            }
        } else if (key == kKeyPageUp || key == kKeyPageDown) {
            StepSelection(EditorOrder(true), key == kKeyPageUp ? 1 : -1);
        }
    }
}
