// The developer's path and step-sound map editor: its keys, the mouse that
// paints the scene's web, and its overlays of the web and of the route.
#include "People/PersParent.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "App/ReportAssertion.h"
#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

namespace {

const char* const kSource = ".\\src\\PersParent";
const char* const kFont = "arial";

constexpr int kPathMode = 0;
constexpr int kSoundMode = 1;
// The person value runs 0 to this and round again.
constexpr int kLastPersonValue = 4;
// A press farther than this (x and y distances summed) from every node
// misses the web.
constexpr int kNodeReach = 1000;

constexpr int kKeySave = 'a';
constexpr int kKeyLower = 'q';
constexpr int kKeyRaise = 'w';
constexpr int kKeyLowerMore = 'z';
constexpr int kKeyRaiseMore = 'x';
constexpr int kKeyAxis = 'b';
constexpr int kKeyMode = 'p';
constexpr int kKeyReload = 'l';

const Color kBlockedMarker(0, 0, 0, 140);
const Color kPanel(0, 255, 0, 100);
const Color kRoute(255, 0, 0, 255);

// The colour of a node's lines by its person number (path mode) or its step
// sound (sound mode).
Color ValueColour(int value, bool soundMode)
{
    // Only value 1 changes colour with the mode: blue for a person number, red for a step sound.
    // Value 0 and unknown values are white.
    switch (value) {
    case 1:
        return soundMode ? Color(255, 0, 0, 255) : Color(0, 0, 255, 255);
    case 2:
        return Color(0, 255, 0, 255);
    case 3:
        return Color(0, 255, 255, 255);
    case 4:
        return Color(255, 255, 0, 255);
    default:
        return Color(255, 255, 255, 255);
    }
}

// A one-pixel line as a thin rectangle turned about its start.
void DrawEditorLine(const IPoint& from, const IPoint& to, const Color& colour)
{
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    // Cut to whole pixels: an offset of (3, 4) gives 5, one of (1, 1) gives 1.
    const int length = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    Render::device->PushMatrix();
    // The rectangle is drawn from the origin along x, so the move to the start point comes before
    // the turn. The angle is converted from radians to degrees, and the pushed matrix keeps both
    // changes from later drawing.
    Render::device->Translate(math::Vector3(static_cast<float>(from.x), static_cast<float>(from.y), 0.0f));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), std::atan2(dy, dx) * 180.0f / 3.14159f);
    Render::PushColor(colour);
    Render::DrawRect(IRect(0, 0, length, 1));
    Render::PopColor();
    Render::device->PopMatrix();
}

math::Vector3 Halfway(const IPoint& a, const IPoint& b)
{
    // Dividing by 2.0f keeps the half pixel: 3 and 4 give 3.5.
    return math::Vector3((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, 0.0f);
}

// The file flags have the web's shape when the web was read from its file;
// a web put together otherwise may lack them.
bool FileFlag(const PersParent::SceneWeb& web, const IPoint& cell)
{
    // A negative index becomes a huge unsigned one here, so the size tests below refuse it as
    // well.
    const auto i = static_cast<std::size_t>(cell.x);
    const auto j = static_cast<std::size_t>(cell.y);
    return i < web.fileFlags.size() && j < web.fileFlags[i].size() && web.fileFlags[i][j];
}

PathNode& NodeAt(PersParent::SceneWeb& web, const IPoint& cell)
{
    // There is no range test here: the cell must lie on the web, so a caller has to rule out
    // EditorNode's (-1, -1) first.
    return web.nodes[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
}

void SetFileFlag(PersParent::SceneWeb& web, const IPoint& cell, bool on)
{
    const auto i = static_cast<std::size_t>(cell.x);
    const auto j = static_cast<std::size_t>(cell.y);
    if (i < web.fileFlags.size() && j < web.fileFlags[i].size())
        web.fileFlags[i][j] = on;
}

} // namespace

void PersParent::EditorKey(int key)
{
    switch (key) {
    case kKeySave:
        // The result is not needed here, since a failed save is logged by SavePathMap itself.
        SavePathMap();
        break;
    case kKeyLower:
        // The height has no limits and changes no node by itself; the next press in path mode
        // writes it.
        _editorHeight -= 1;
        break;
    case kKeyRaise:
        _editorHeight += 1;
        break;
    case kKeyLowerMore:
        _editorHeight -= 5;
        break;
    case kKeyRaiseMore:
        _editorHeight += 5;
        break;
    case kKeyAxis:
        _editorAxis = !_editorAxis;
        break;
    case kKeyMode:
        _editorMode = _editorMode == kPathMode ? kSoundMode : kPathMode;
        break;
    case kKeyReload:
        _editorWebReported = false;
        // All files are read before anything is applied, because the apply methods write the
        // purchases' values onto the nodes. Reading the path map after them would replace what
        // they wrote.
        ReadPathMap();
        ReadPurchaseWalkMaps();
        ReadYBoundMaps();
        ReadPurchaseSoundMaps();
        ApplyPurchaseWalkMaps();
        ApplyPurchaseSoundMaps();
        break;
    default:
        break;
    }
}

IPoint PersParent::EditorNode(const IPoint& point) const
{
    const PathWeb& nodes = Web().nodes;
    IPoint found(-1, -1);
    int nearest = kNodeReach;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = 0; j < nodes[i].size(); ++j) {
            const PathNode& node = nodes[i][j];
            // Distances are summed, not squared: a node 30 pixels across and 40 down is 70 away.
            // The foot point is used, without the height, so a raised node is picked below or
            // above where its lines are drawn. A sum of exactly 1000 misses.
            const int distance = std::abs(node.x - point.x) + std::abs(node.y - point.y);
            if (distance < nearest) {
                nearest = distance;
                found = IPoint(static_cast<int>(i), static_cast<int>(j));
            }
        }
    return found;
}

void PersParent::EditorMouseDown(const IPoint& point)
{
    // The button is read from the input state, as the call carries only the point. A right press
    // steps the value 3, 4, 0 and leaves the web alone.
    if (Core::inputState.IsRightButtonDown())
        _editorPersonValue = _editorPersonValue >= kLastPersonValue ? 0 : _editorPersonValue + 1;
    else
        PaintEditorNode(point, true);
}

void PersParent::EditorMouseMove(const IPoint& point)
{
    // The flag is raised only by a press in path mode that hits a node, so a press in sound mode
    // does not start a drag.
    if (_editorPainting)
        PaintEditorNode(point, false);
}

void PersParent::PaintEditorNode(const IPoint& point, bool press)
{
    const IPoint cell = EditorNode(point);
    // A miss must end here, as NodeAt would index the web with -1.
    if (cell.x < 0)
        return;
    SceneWeb& web = Web();
    PathNode& node = NodeAt(web, cell);
    // Sound mode changes the step sound alone; walkability, height and person number stay as they
    // were.
    if (_editorMode != kPathMode) {
        node.stepSound = _editorPersonValue;
        return;
    }
    if (press) {
        // Each flag turns over from its own value: a purchase map may have
        // set the walkable flag apart from the file's.
        SetFileFlag(web, cell, !FileFlag(web, cell));
        // Example: the file flag is true but a purchase has blocked the node. The press leaves the
        // file flag false and the node walkable. Dragging, below, gives both the same value
        // instead.
        node.walkable = !node.walkable;
        node.h = _editorHeight;
        // The brush is the outcome of the press: pressing a walkable node blocks it, and the drag
        // then blocks the nodes it meets. A second press during a drag turns its own node over but
        // keeps the first brush.
        if (!_editorPainting) {
            _editorPainting = true;
            _editorPaintWalkable = node.walkable;
            _editorPaintHeight = node.h;
        }
    } else {
        // The values are set, not turned over, because the mouse may report the same node many
        // times in one drag and toggling would flip it each time.
        node.walkable = _editorPaintWalkable;
        SetFileFlag(web, cell, _editorPaintWalkable);
        node.h = _editorPaintHeight;
    }
    // Taken from the present value on each call, so a right press during a drag changes what is
    // painted next, while flag and height stay as fixed by the press.
    node.personNumber = _editorPersonValue;
}

void PersParent::EditorMouseUp()
{
    _editorPainting = false;
}

void PersParent::DrawEditor() const
{
    const PathWeb& nodes = Web().nodes;
    const bool soundMode = _editorMode != kPathMode;
    const int rows = static_cast<int>(nodes.size());
    auto at = [&nodes](int i, int j) -> const PathNode& {
        return nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    auto columns = [&nodes](int i) { return static_cast<int>(nodes[static_cast<std::size_t>(i)].size()); };
    // Only the upper limits are tested, since the steps below lead only forward. The row test
    // comes first, as columns() indexes the web by it.
    auto inside = [&](const IPoint& c) { return c.x < rows && c.y < columns(c.x); };
    auto screenPoint = [&at](const IPoint& c) {
        const PathNode& n = at(c.x, c.y);
        return IPoint(n.x, n.y + n.h);
    };
    // The marker stands on the shown points in the garden, on the foot
    // points in the hall.
    auto markerPoint = [&](int i, int j) {
        const PathNode& n = at(i, j);
        return _inGarden ? IPoint(n.x, n.y + n.h) : IPoint(n.x, n.y);
    };

    Render::device->EnableTexturing(false);
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j + 1 < columns(i); ++j) {
            const PathNode& n = at(i, j);
            if (!n.notUsed || n.walkable) {
                // The neighbours a step on, down the row, along the column
                // and across, passing over the cells not used.
                IPoint next[3];
                const IPoint steps[3] = {IPoint(1, 0), IPoint(0, 1), IPoint(1, 1)};
                for (int s = 0; s < 3; ++s) {
                    IPoint c(i + steps[s].x, j + steps[s].y);
                    // From (4, 7) going down the rows, with (5, 7) not used, the search goes on to
                    // (6, 7), so lines span gaps in the web. Being inside is tested before the
                    // node is read.
                    while (inside(c) && at(c.x, c.y).notUsed)
                        c = IPoint(c.x + steps[s].x, c.y + steps[s].y);
                    if (!inside(c)) {
                        if (!_editorWebReported)
                            ReportAssertion("very match not use point", kAssertionFailed, kSource, __LINE__);
                        _editorWebReported = true;
                        // Leaving here skips the rest of the web and the panel, so texturing has
                        // to be switched on again before the return.
                        Render::device->EnableTexturing(true);
                        return;
                    }
                    next[s] = c;
                }
                // The line takes the colour of the node it starts from, and is drawn only when
                // both its ends are walkable.
                const Color colour = ValueColour(soundMode ? n.stepSound : n.personNumber, soundMode);
                for (int s = 0; s < 2; ++s)
                    if (n.walkable && at(next[s].x, next[s].y).walkable)
                        DrawEditorLine(screenPoint(IPoint(i, j)), screenPoint(next[s]), colour);
            }
            // Row 0 and column 0 lack the diagonal neighbours behind them.
            if (!n.walkable && i > 0 && j > 0 && j + 1 < columns(i - 1) && j + 1 < columns(i + 1)) {
                // The marker's corners lie halfway to the four diagonal neighbours, so it follows
                // the web's slant: a centre at (100, 100) and a neighbour at (120, 90) give the
                // corner (110, 95). The tests above make sure that all four exist, even where rows
                // differ in length.
                const IPoint centre = markerPoint(i, j);
                Render::PushColor(kBlockedMarker);
                Render::DrawFRectUVPoints(Halfway(centre, markerPoint(i - 1, j + 1)),
                                          Halfway(centre, markerPoint(i + 1, j + 1)),
                                          Halfway(centre, markerPoint(i - 1, j - 1)),
                                          Halfway(centre, markerPoint(i + 1, j - 1)), 0.0f, 1.0f, 0.0f, 1.0f);
                Render::PopColor();
            }
        }
    }
    // Drawn after the web so that the panel lies over the lines; the text needs texturing on
    // again.
    Render::PushColor(kPanel);
    Render::DrawRect(IRect(0, 0, 210, 80));
    Render::PopColor();
    Render::device->EnableTexturing(true);

    Render::SetCurrentFont(kFont);
    PrintOverlayLines(EditorPanelLines());
}

std::vector<OverlayLine> PersParent::EditorPanelLines() const
{
    return {
        {5, 60, _editorMode != kPathMode ? "SOUND MAP EDITOR MODE" : "PATH MAP EDITOR MODE"},
        {5, 45, "CurHeightEditor = " + Core::IntToString(_editorHeight)},
        {5, 85, "CurPerson = " + Core::IntToString(_editorPersonValue)},
        {5, 15, _editorAxis ? "PoVerticali" : "PoGorizontali"},
        {5, 0, _editorFirstClick ? "FirstClick" : "SecondClick"},
    };
}

void PersParent::DrawRouteDebug() const
{
    // A single point has no segment to draw, and a finished walk leaves just its end point in the
    // route.
    if (_route.size() < 2)
        return;
    Render::device->EnableTexturing(false);
    for (std::size_t n = 1; n < _route.size(); ++n)
        DrawEditorLine(_route[n - 1].ScreenPoint(), _route[n].ScreenPoint(), kRoute);
    Render::device->EnableTexturing(true);
    Render::SetCurrentFont(kFont);
    // The numbers are indexes into the route as it stands. UpdateWalk drops each point once its
    // segment is walked, so the labels move down by one at every corner passed: what was 1 becomes
    // 0.
    for (std::size_t n = 0; n < _route.size(); ++n)
        PrintOverlayLines({{_route[n].position.x + 20, _route[n].position.y, Core::IntToString(static_cast<int>(n))}});
}
