/*
 * Hangs a picture as a net of cells whose points swing from the ones above them. The constructor
 * lays the points out at rest, MouseMove only records the mouse in the picture's frame, and Update
 * turns the movement since the last update into pushes, steps each node's angle and places the
 * points from the top down. Draw then stretches the picture over the moved points. Row 0 is the
 * bottom of the net, and rows at 0 marks a net that can't be drawn.
 */
#include "Extras/ExtrasSetka.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRowPixels = 9.0f;
constexpr float kColumnPixels = 12.0f;
// What the authored nets stay within.
constexpr int kMostCells = 100;

} // namespace

ExtrasSetka::ExtrasSetka(const Core::XmlNode* element, ExtrasIcon* owner_)
    : ExtrasIconLayer(element, owner_), blockUpper(Core::GetIntAttrOr(element, "blockUpper", 100))
{
    const float width = float(pictureWidth()), height = float(pictureHeight());
    // A picture of 120 x 90 gives 10 rows and 10 columns.
    rows = math::Round(height / kRowPixels);
    cols = math::Round(width / kColumnPixels);
    if (rows < 1 || cols < 1) {
        Core::LogError("ExtrasIcon_Setka", "the net's picture \"" + Core::GetStringAttr(element, "textureId") +
                                               "\" is too small for one cell: the net is not drawn");
        // Update and Draw test rows, so neither touches the empty arrays.
        rows = cols = 0;
        return;
    }
    // This only logs; the net is still built at full size.
    if (rows > kMostCells || cols > kMostCells)
        Core::LogError("ExtrasIcon_Setka", "the net's picture \"" + Core::GetStringAttr(element, "textureId") +
                                               "\" needs " + std::to_string(rows) + " x " + std::to_string(cols) +
                                               " cells, more than " + std::to_string(kMostCells) +
                                               ": a smaller picture keeps the net light");
    // Cells share their corners, so there is one more point than cells each way: 10 x 10 cells
    // need 121.
    points.resize(std::size_t(rows + 1) * std::size_t(cols + 1));
    nodes.resize(points.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j)
            point(i, j) = FPoint(width / float(cols) * float(j), height / float(rows) * float(i));
}

void ExtrasSetka::MouseMove(IPoint m) { mouse = m - position; }

void ExtrasSetka::nodePhysics(int a, int b, float dt)
{
    Node& n = node(a, b);
    const FPoint& p = point(a, b);
    const float dx = float(std::abs(mouse.x - lastMouse.x));
    // An x of -1 in lastMouse makes the energy 0, so that step pushes nothing.
    const float energy = lastMouse.x == -1 ? 0.0f : dx * dx * pushFactor;
    const bool near = std::fabs(float(mouse.x) - p.x) < float(pictureWidth()) / float(cols) &&
                      std::fabs(float(mouse.y) - p.y) < float(pictureHeight()) / float(rows);
    // Only nodes within one cell of the mouse are pushed, and not those already at speed 2 or
    // more, so repeated brushing can't speed them up without end.
    if (near && std::fabs(n.velocity) < 2.0f) {
        const float h = std::max(8.0f, std::sqrt(dx));
        // h stays 8 until dx passes 64. A push at the cap of 2 changes the velocity by about 1.67.
        const float push = std::min(std::sqrt(energy) / 30.0f * h / 2.0f / 25.0f * pushFactor * 3.0f, 2.0f);
        if (mouse.x < lastMouse.x)
            n.velocity -= push / 1.2f;
        else
            n.velocity += push / 1.2f;
    }
    const float step = dt < stepLimit ? dt : stepLimit;
    n.angle += step * n.velocity * 10.0f;
    // stepLimit serves twice: it caps the time step above, and here it is the speed below which
    // friction stops.
    if (n.velocity > stepLimit)
        n.velocity -= 1.5f * step;
    else if (n.velocity < -stepLimit)
        n.velocity += 1.5f * step;
    n.velocity -= step * n.angle * 1.3f;
    // Snaps a nearly still node to rest instead of letting it tremble on.
    if (std::fabs(n.angle) < 0.008f && std::fabs(n.velocity) < 0.008f)
        n.angle = n.velocity = 0.0f;
}

void ExtrasSetka::Update(float dt)
{
    // Runs before the check, so a net without cells still becomes shown and doesn't keep the sign
    // deaf.
    ExtrasIconLayer::Update(dt);
    if (rows < 1)
        return;
    const float length = float(pictureHeight()) / float(rows);
    // Goes downwards because each point is placed from the one above, which must have moved
    // already. The two top rows of points are never moved and carry the net.
    for (int q = rows - 2; q >= 0; --q)
        for (int r = 0; r <= cols; ++r) {
            if (q >= 1) {
                nodePhysics(q, r, dt);
                // Passes a little of the swing down; the lower node is stepped later in this same
                // loop, except in row 0, which has no physics of its own.
                Node& below = node(q - 1, r);
                if (std::fabs(below.velocity) < 2.0f)
                    below.velocity -= node(q, r).velocity / 500.0f;
            }
            // Rows from blockUpper up keep their rest places: with 5, rows 0 to 4 swing and row 4
            // hangs from the fixed row 5.
            if (q < blockUpper) {
                const float theta = node(q, r).angle * kPi / 180.0f;
                // A length of 9 at 30 degrees puts the point 4.5 aside and about 7.8 below the one
                // above.
                point(q, r) = point(q + 1, r) + FPoint(std::sin(theta) * length, -std::cos(theta) * length);
            }
        }
    // Set after all nodes have compared the two, so a mouse that then stands still gives dx 0 and
    // no push.
    lastMouse = mouse;
}

void ExtrasSetka::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture || rows < 1)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    texture->Bind(0, 0);
    const auto at = [](const FPoint& p) { return math::Vector3(p.x, p.y, 0.0f); };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const float uLeft = float(j) / float(cols);
            const float vLow = float(i) / float(rows);
            FPoint low(uLeft, vLow);
            // Texture coordinates follow the resting grid, so the picture bends with the points;
            // the minimum keeps rounding from passing the picture's edge.
            FPoint high(std::min(1.0f, uLeft + 1.0f / float(cols)), std::min(1.0f, vLow + 1.0f / float(rows)));
            texture->ScaleUv(low);
            texture->ScaleUv(high);
            Render::DrawFRectUVPoints(at(point(i, j)), at(point(i, j + 1)), at(point(i + 1, j)),
                                      at(point(i + 1, j + 1)), low.x, high.x, low.y, high.y);
        }
    device->PopMatrix();
}
