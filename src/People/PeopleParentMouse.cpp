// How a person answers the mouse: the box over its feet it is hovered in,
// and where a click on it goes.
#include "Core/ScriptCall.h"
#include "People/PeopleParent.h"

namespace {

// The line above which a person is never hovered.
constexpr float kHoverTop = 732.0f;

} // namespace

// All four edges belong to the zone, so (290, 510) and (460, 600) are both inside.
bool PeopleParent::InHallTableZone(float px, float py)
{
    return 290.0f <= px && px <= 460.0f && 510.0f <= py && py <= 600.0f;
}

// A click beside the person hurries the current phrase along and returns false. True means the
// person has taken the click.
bool PeopleParent::TakeClick(const std::string& dialogName, const std::string& clickFunction)
{
    if (!IsUnderMouse()) {
        AcceptMessage(Message("SkipCurrentPhrase"));
        return false;
    }
    // The qualified name runs this class's own handler, whatever a derived class overrides.
    PeopleParent::AcceptMessage(Message("OnMouseDown"));
    if (_dialogPlace != 0) {
        AcceptMessage(Message("ClickInDialog", dialogName));
    } else if (_logicMode == kISpyMode) {
        VariableSet click;
        click.setFloat("TimeFromLastClick", _sinceClick);
        click.setString("namePers", name);
        ScriptCall("ClickInISpy", click);
        _sinceClick = 0.0f;
    } else {
        Message click(clickFunction);
        click.getVariables().setFloat("TimeFromLastClick", _sinceClick);
        ScriptCall(clickFunction, click);
        _sinceClick = 0.0f;
    }
    return true;
}

void PeopleParent::HoverOnFeet(const IPoint& point, float halfWidth, float height)
{
    // In the pose editor the person jumps to the map node nearest to the mouse. A negative cell
    // means there is none, and the person stays.
    if (_editorPose) {
        const IPoint cell = NearestNodeToPoint(point);
        if (cell.x >= 0 && cell.y >= 0) {
            const IPoint at = NodeScreenPoint(cell);
            x = static_cast<float>(at.x);
            y = static_cast<float>(at.y);
            _nodeHeight = static_cast<float>(Web().nodes[cell.x][cell.y].h);
        }
    }
    // Cleared first, so that the early return at the table leaves the person not hovered.
    underMouse = false;
    highlighted = false;
    if (!_inGarden && InHallTableZone(x, y))
        return;
    const float px = static_cast<float>(point.x);
    const float py = static_cast<float>(point.y);
    // The right and bottom edges are outside: x 100 with half width 30 covers 70 up to, but not
    // including, 130.
    underMouse = x - halfWidth <= px && px < x + halfWidth && y <= py && py < y + height && y < kHoverTop;
    highlighted = underMouse;
}
