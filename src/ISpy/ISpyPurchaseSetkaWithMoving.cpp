/*
 * Sways a picture by moving the points of a grid laid over it. MouseMove just stores the mouse;
 * Update turns its sideways stroke into link velocities, tilts the links and rebuilds the points
 * of a column one upon another, starting near the last row. The same pass works out settled, which
 * tells DrawTexture whether to draw the picture whole or cell by cell. GetChildTransform reads the
 * same points, so attached children follow the sway.
 */
#include "ISpy/ISpyPurchaseSetkaWithMoving.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kDegreesToRadians = 3.1415927f / 180.0f;
// The mouse pushes only inside the virtual screen.
const int kScreenWidth = 1024;
const int kScreenHeight = 768;
// A link this fast is left alone by the mouse and by its neighbour.
const float kMaxPushedVelocity = 2.0f;
const float kMaxKick = 2.0f;
// The physics step is capped at a tenth of a second.
const float kMaxStep = 0.1f;
const float kRest = 0.008f;
// A point this close to upright counts as in place.
const float kInPlace = 0.1f;

// Cells of the picture across or down: at least one, at most the grid's room.
float CellCount(float extent, float cellSize, const std::string& objectId, const char* what)
{
    // A picture 130 wide with cells of 12 gets 10 cells, which the constructor then stretches to
    // 13 each. A cell size of 0 gives infinity and ends at kMaxCells; 0 / 0 is not a number, fails
    // both comparisons below and ends at 1.
    const float count = std::trunc(extent / cellSize);
    if (count >= 1.0f && count <= float(ISpyPurchaseSetkaWithMoving::kMaxCells))
        return count;
    const float kept = count > 1.0f ? float(ISpyPurchaseSetkaWithMoving::kMaxCells) : 1.0f;
    // The count is limited to 1e9 before the cast because an int can't hold infinity.
    Core::LogError("ISpyField", "the grid picture \"" + objectId + "\" would have " +
                                    (count == count ? std::to_string(int(std::min(count, 1e9f))) : std::string("no")) +
                                    " cells " + what + ": it has " + std::to_string(int(kept)));
    return kept;
}

} // namespace

ISpyPurchaseSetkaWithMoving::ISpyPurchaseSetkaWithMoving(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    showGrid = Core::GetStringAttr(attributes, "showSetka") == "true";
    // With the defaults no row is held: stopRow and lowerRow lie below row 0, and upperRow 100
    // lies above the highest row that Update moves, 98.
    stopRow = Core::GetIntAttrOr(attributes, "stopPoint", -1);
    upperRow = Core::GetIntAttrOr(attributes, "blockUpper", 100);
    lowerRow = Core::GetIntAttrOr(attributes, "blockLower", -1);
    push = Core::GetFloatAttrOr(attributes, "AddV", 1.0f);
    // Read for the level's sake; no motion of the grid uses them.
    fullRotateScale = Core::GetFloatAttrOr(attributes, "FullRotateScale", 0.0f);
    translationPoint = FPoint(Core::GetFloatAttrOr(attributes, "TranslationPointX", 0.0f),
                              Core::GetFloatAttrOr(attributes, "TranslationPointY", 0.0f));
    const float widthQuad = Core::GetFloatAttrOr(attributes, "WidthQuad", 12.0f);
    const float heightQuad = Core::GetFloatAttrOr(attributes, "HeightQuad", 9.0f);

    const float w = pictureW(), h = pictureH();
    rows = CellCount(h, heightQuad, objectId, "down");
    columns = CellCount(w, widthQuad, objectId, "across");
    // Both loops include the last index, since n cells have n + 1 points.
    for (int i = 0; i <= int(rows); ++i)
        for (int j = 0; j <= int(columns); ++j)
            Point(i, j) = FPoint(w / columns * float(j), h / rows * float(i));
}

void ISpyPurchaseSetkaWithMoving::MouseMove(const IPoint& point) { mousePos = point; }

void ISpyPurchaseSetkaWithMoving::Update(float dt)
{
    // Assumed at the start of each update; a single point out of place clears it below.
    settled = true;
    ISpyPurchase::Update(dt);
    const int lastColumn = int(columns);
    // The last two rows of points never move and anchor the columns. Going down to row 0 means
    // placePoint finds the point at q + 1 already placed in this update.
    for (int q = int(rows) - 2; q >= 0; --q)
        for (int c = 0; c <= lastColumn; ++c) {
            // Row 0 has no update of its own: its link's angle stays 0, so its point stands
            // straight over the one in row 1.
            if (q >= 1) {
                updateLink(q, c, dt);
                // The link above feels the one below it.
                Link& above = LinkAt(q - 1, c);
                if (std::fabs(above.velocity) < kMaxPushedVelocity)
                    above.velocity -= LinkAt(q, c).velocity / 500.0f;
            }
            // placePoint moves the point as well as testing it, so it has to stay last in the
            // condition: a held row must not reach it, and settled must not cut it short.
            if (q < upperRow && q > lowerRow && q != stopRow && placePoint(q, c))
                settled = false;
        }
    // Stored after the loops so that the links of one update measure the same stroke. A mouse that
    // stays still then gives a stroke of 0 and no kick.
    previousMouse = mousePos;
}

void ISpyPurchaseSetkaWithMoving::updateLink(int q, int c, float dt)
{
    Link& link = LinkAt(q, c);
    const int mx = mousePos.x, my = mousePos.y;
    if (mx > 0 && mx < kScreenWidth && my > 0 && my < kScreenHeight) {
        const float moved = float(mx - previousMouse.x);
        const float dx = std::fabs(moved);
        // An x of -1 is the starting value: with no earlier point there is no stroke to measure.
        const float energy = previousMouse.x == -1 ? 0.0f : moved * moved * pushScale * push;
        const FPoint& at = Point(q, c);
        const float cellWidth = pictureW() / columns, cellHeight = pictureH() / rows;
        const bool near = std::fabs(float(mx - topLeft.x) - at.x) < cellWidth &&
                          std::fabs(float(my - topLeft.y) - at.y) < cellHeight;
        if (near && std::fabs(link.velocity) < kMaxPushedVelocity) {
            // With push 1 and pushScale 16, a stroke of one pixel gives about 1.02 and two pixels
            // already reach the cap of 2. After the division by 1.2 a link gains at most about
            // 1.67.
            const float kick = std::min(
                std::sqrt(energy) / 30.0f * std::max(std::sqrt(dx), 8.0f) / 2.0f / 25.0f * pushScale * 3.0f, kMaxKick);
            if (previousMouse.x > mx)
                link.velocity -= kick / 1.2f;
            else
                link.velocity += kick / 1.2f;
        }
    }
    link.time += dt;
    const bool shortStep = dt < kMaxStep;
    // The two branches meet at 0.1 seconds, where velocity * dt * 10 is the velocity itself;
    // longer frames move the link no further.
    link.angle += shortStep ? link.velocity * dt * 10.0f : link.velocity;
    const float slowing = shortStep ? 1.5f * dt : 0.15f;
    // This steady drag stops within 0.1 of zero, where it could otherwise push the link back and
    // forth; the spring below handles the rest.
    if (link.velocity > 0.1f)
        link.velocity -= slowing;
    else if (link.velocity < -0.1f)
        link.velocity += slowing;
    // The spring pulls toward upright in proportion to the tilt: 10 degrees over 0.02 seconds
    // takes 0.26 off the velocity.
    link.velocity -= link.angle * 1.3f * std::min(dt, kMaxStep);
    // Both have to be small: a link passing upright at speed has a small angle too and must swing
    // on.
    if (std::fabs(link.angle) < kRest && std::fabs(link.velocity) < kRest) {
        link.angle = 0.0f;
        link.velocity = 0.0f;
    }
}

bool ISpyPurchaseSetkaWithMoving::placePoint(int q, int c)
{
    const float a = LinkAt(q, c).angle * kDegreesToRadians;
    const float h = pictureH() / rows;
    const FPoint& below = Point(q + 1, c);
    // The angle is measured from upright, not from the neighbouring link, and the distance to the
    // point below stays one cell height.
    Point(q, c) = FPoint(below.x + std::sin(a) * h, below.y - std::cos(a) * h);
    // The comparison is with the spot straight over the point below. With cells 9 high, a tilt of
    // 1 degree shifts the point 0.157 and counts as out of place; 0.5 degrees shifts it 0.079 and
    // doesn't.
    return std::fabs(std::cos(a) * h - h) >= kInPlace || std::fabs(std::sin(a) * h) >= kInPlace;
}

void ISpyPurchaseSetkaWithMoving::DrawTexture()
{
    // Once found, the picture flies whole, whatever the grid is doing.
    if (settled || state != Placed || !texture) {
        ISpyPurchase::DrawTexture();
    } else {
        texture->Bind(0, 0);
        const int rowCount = int(rows), columnCount = int(columns);
        for (int i = 0; i < rowCount; ++i)
            for (int j = 0; j < columnCount; ++j) {
                // Keeps rounding in the last row and column from reaching past the picture's edge.
                const auto edge = [](float v) { return std::min(std::max(v, 0.0f), 1.0f); };
                FRect uv(edge(float(j) / columns), edge(float(j) / columns + 1.0f / columns), edge(float(i) / rows),
                         edge(float(i) / rows + 1.0f / rows));
                Render::device->ScaleUvRect(uv);
                Render::DrawFRectUVPoints(Point(i, j).ToVector3(), Point(i, j + 1).ToVector3(),
                                          Point(i + 1, j).ToVector3(), Point(i + 1, j + 1).ToVector3(), uv.xStart,
                                          uv.xEnd, uv.yStart, uv.yEnd);
            }
    }
    if (!showGrid)
        return;
    Render::PushColor(Color(255, 255, 255, 255));
    for (int i = 0; i <= int(rows); ++i)
        for (int j = 0; j <= int(columns); ++j) {
            Render::device->EnableTexturing(false);
            Render::DrawRectF(Point(i, j).x, Point(i, j).y, 1.0f, 1.0f);
            Render::device->EnableTexturing(true);
        }
    Render::PopColor();
}

math::Vector3 ISpyPurchaseSetkaWithMoving::GetChildTransform(const FPoint& point, bool)
{
    const FPoint local = point - FPoint(topLeft);
    const IPoint rounded = local.ToIPoint();
    const float w = pictureW(), h = pictureH();
    // A point outside the picture gets no shift; the size tests also keep the divisions below away
    // from zero.
    if (rounded.x < 0 || rounded.y < 0 || float(rounded.x) > w || float(rounded.y) > h || w <= 0.0f || h <= 0.0f)
        return math::Vector3(0.0f, 0.0f, 0.0f);
    // A point on the right or top edge takes the last grid point, not one
    // beyond the grid.
    const int c = std::min(int(local.x / w * (columns + 1.0f)), int(columns));
    const int r = std::min(int(local.y / h * (rows + 1.0f)), int(rows));
    const FPoint& at = Point(std::max(r, 0), std::max(c, 0));
    // The shift carries the point onto its grid point, so it can be nonzero even at rest: in a
    // picture 120 wide with 10 columns, local x 50 takes column 4 at 48 and shifts by -2.
    return math::Vector3(at.x - local.x, at.y - local.y, 0.0f);
}
