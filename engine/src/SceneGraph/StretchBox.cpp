/*
 * Lays one picture out over a rectangle as a grid of cells and draws or hit-tests those cells.
 * readXml() fills the stripe lists, from listed stripes or from margins; spans() turns each list
 * into screen and picture ranges along one axis, and layout() crosses the two axes into cells.
 * Draw() and isTransparentAt() both go through layout(), so a change to the cell geometry reaches
 * the picture and the hit test alike. Stripe lists, mode and noCenter are shared state that has to
 * be set before either is called.
 */
#include "SceneGraph/StretchBox.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/FRect.h"
#include "math/Vector3.h"

#include <cmath>
#include <string>

namespace SceneGraph {

namespace {

const char* attributeValue(const Core::XmlNode* node, const char* name)
{
    const rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name) : nullptr;
    return a ? a->value() : nullptr;
}

int intAttribute(const Core::XmlNode* node, const char* name)
{
    const char* text = attributeValue(node, name);
    return text ? Core::StrToInt(text) : 0;
}

// Appends in document order, which decides where each stripe lies. A type other than "stretched",
// or none, makes a fixed stripe, and a missing size reads as 0.
void readStripes(const Core::XmlNode* list, std::vector<StretchBox::Stripe>& out)
{
    if (!list)
        return;
    for (const Core::XmlNode* s = list->first_node("stripe"); s; s = s->next_sibling("stripe")) {
        StretchBox::Stripe stripe;
        stripe.size = intAttribute(s, "size");
        const char* type = attributeValue(s, "type");
        stripe.stretched = type && std::string(type) == "stretched" ? 1 : 0;
        out.push_back(stripe);
    }
}

// The nine-piece default along one axis: low margin, the rest, high margin.
void marginStripes(int pictureSize, int low, int high, std::vector<StretchBox::Stripe>& out)
{
    // A margin of 0 adds no stripe, so an axis can end up with one or two stripes instead of
    // three.
    if (low > 0)
        out.push_back({low, 0});
    out.push_back({pictureSize - low - high, 1});
    if (high > 0)
        out.push_back({high, 0});
}

// How much one picture pixel of a stretched stripe takes on screen.
float stretchScale(const std::vector<StretchBox::Stripe>& stripes, float length)
{
    float fixedSum = 0.0f, stretchedSum = 0.0f;
    for (const StretchBox::Stripe& s : stripes)
        (s.stretched ? stretchedSum : fixedSum) += float(s.size);
    const float free = length - fixedSum;
    // When the fixed stripes already fill the length the scale is 0: stretched stripes vanish,
    // while fixed ones keep their size even if they reach past the length.
    return free > 0.0f && stretchedSum > 0.0f ? free / stretchedSum : 0.0f;
}

struct Span {
    float screen0, screen1;
    int picture0, picture1;
};

// Runs a screen and a picture position side by side along the axis. Stripes 10 fixed, 10
// stretched, 10 fixed in a length of 100 leave 80 for the middle, a scale of 8: the screen ranges
// are 0..10, 10..90, 90..100 and the picture ranges 0..10, 10..20, 20..30.
std::vector<Span> spans(const std::vector<StretchBox::Stripe>& stripes, float length)
{
    const float scale = stretchScale(stripes, length);
    std::vector<Span> out;
    out.reserve(stripes.size());
    float screen = 0.0f;
    int picture = 0;
    for (const StretchBox::Stripe& s : stripes) {
        const float onScreen = s.stretched ? float(s.size) * scale : float(s.size);
        out.push_back({screen, screen + onScreen, picture, picture + s.size});
        screen += onScreen;
        picture += s.size;
    }
    return out;
}

} // namespace

void StretchBox::readXml(const Core::XmlNode* box)
{
    rows.clear();
    columns.clear();
    mode = kStretch;
    noCenter = 0;
    if (!box) {
        Core::LogError("StretchBox", "no box element");
        return;
    }
    if (const char* id = attributeValue(box, "texture"))
        texture = Core::ResourceManagerImpl::Instance().GetTexture(id, true);
    if (const char* m = attributeValue(box, "mode")) {
        const std::string text = m;
        if (text == "tile" || text == "tiled")
            mode = kTile;
    }
    // The attribute's presence alone counts, whatever its value.
    if (box->first_attribute("no_center"))
        noCenter = 1;
    readStripes(box->first_node("verticalStripes"), rows);
    readStripes(box->first_node("horizontalStripes"), columns);
    // Checks listed stripes only, as the margin stripes are added further down. The break leaves
    // just the inner loop, so each list is reported at most once.
    if (mode == kTile)
        for (const std::vector<Stripe>* list : {&rows, &columns})
            for (const Stripe& s : *list)
                if (s.size <= 0) {
                    Core::LogError("StretchBox", "a tiled stripe without a size is left out");
                    break;
                }

    // Margins need the picture's size. Without a texture an axis with no listed stripes stays
    // empty, and layout() then gives no cells.
    if (!texture)
        return;
    const IPoint picture = pictureSize();
    // Each axis falls back on its margins separately. Rows run from the bottom up, so "bottom" is
    // the low margin.
    if (rows.empty())
        marginStripes(picture.y, intAttribute(box, "bottom"), intAttribute(box, "top"), rows);
    if (columns.empty())
        marginStripes(picture.x, intAttribute(box, "left"), intAttribute(box, "right"), columns);
}

IPoint StretchBox::pictureSize() const
{
    if (!texture)
        return IPoint(0, 0);
    const IRect r = texture->GetBitmapRect();
    return IPoint(r.width, r.height);
}

std::vector<StretchBox::Cell> StretchBox::layout(float width, float height) const
{
    const std::vector<Span> across = spans(columns, width);
    const std::vector<Span> up = spans(rows, height);
    std::vector<Cell> cells;
    cells.reserve(across.size() * up.size());
    const int lastColumn = int(across.size()) - 1, lastRow = int(up.size()) - 1;
    for (int i = 0; i <= lastColumn; ++i)
        for (int j = 0; j <= lastRow; ++j) {
            Cell c;
            c.sx0 = across[i].screen0;
            c.sx1 = across[i].screen1;
            c.sy0 = up[j].screen0;
            c.sy1 = up[j].screen1;
            c.tx0 = across[i].picture0;
            c.tx1 = across[i].picture1;
            c.ty0 = up[j].picture0;
            c.ty1 = up[j].picture1;
            c.column = i;
            c.row = j;
            // An axis with fewer than three stripes has no interior cells, so noCenter hides
            // nothing there.
            c.interior = i != 0 && i != lastColumn && j != 0 && j != lastRow;
            cells.push_back(c);
        }
    return cells;
}

void StretchBox::Draw(float x1, float x2, float y1, float y2)
{
    if (!texture || !Render::device)
        return;
    texture->Bind(0, 0);
    const IPoint picture = pictureSize();
    if (picture.x <= 0 || picture.y <= 0)
        return; // no pixels to take texture coordinates from
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    dev.Translate(math::Vector3(x1, y1, 0.0f));
    // From x1 = 100 to x2 = 40 the width is -60: the origin moves to 100, the x axis is flipped
    // and the cells are laid out over 60, so they run from 100 down to 40.
    float width = x2 - x1, height = y2 - y1;
    if (width < 0.0f || height < 0.0f)
        dev.Scale(width < 0.0f ? -1.0f : 1.0f, height < 0.0f ? -1.0f : 1.0f, 1.0f);
    width = std::fabs(width);
    height = std::fabs(height);
    for (const Cell& cell : layout(width, height)) {
        if (noCenter && cell.interior)
            continue;
        if (mode == kTile)
            drawTiledCell(cell, float(picture.x), float(picture.y));
        else
            drawStretchedCell(cell, float(picture.x), float(picture.y));
    }
    dev.PopMatrix();
}

void StretchBox::drawStretchedCell(const Cell& c, float pictureWidth, float pictureHeight)
{
    FRect position(c.sx0, c.sx1, c.sy0, c.sy1);
    FRect uv(float(c.tx0) / pictureWidth, float(c.tx1) / pictureWidth, float(c.ty0) / pictureHeight,
             float(c.ty1) / pictureHeight);
    texture->ScaleUvRect(position, uv);
    Render::DrawFRect(position, uv);
}

// Repeats the stripe's pixels at their own size from the cell's low corner and cuts the last tile.
// A cell 25 wide over a stripe of 10 gives nx = 2 and tiles of 10, 10 and 5.
void StretchBox::drawTiledCell(const Cell& c, float pictureWidth, float pictureHeight)
{
    const float tw = float(c.tx1 - c.tx0), th = float(c.ty1 - c.ty0);
    // A stripe without pixels (a missing "size" reads as 0) has nothing to
    // repeat; dividing the cell by it would never end.
    if (tw <= 0.0f || th <= 0.0f)
        return;
    const float cw = c.sx1 - c.sx0, ch = c.sy1 - c.sy0;
    const int nx = int(cw / tw), ny = int(ch / th);
    for (int i = 0; i <= nx; ++i) {
        const float w = i == nx ? cw - float(nx) * tw : tw;
        for (int j = 0; j <= ny; ++j) {
            const float h = j == ny ? ch - float(ny) * th : th;
            // The last tile of an exact multiple has no area.
            if (w <= 0.0f || h <= 0.0f)
                continue;
            drawPiece(c.sx0 + float(i) * tw, c.sy0 + float(j) * th, w, h, float(c.tx0), float(c.ty0),
                      pictureWidth, pictureHeight);
        }
    }
}

void StretchBox::drawPiece(float x, float y, float width, float height, float tx, float ty, float pictureWidth,
                           float pictureHeight)
{
    FRect position(x, x + width, y, y + height);
    // The picture range grows with the drawn size, one pixel per screen unit, so a cut tile shows
    // the first part of the stripe instead of squeezing all of it.
    FRect uv(tx / pictureWidth, (tx + width) / pictureWidth, ty / pictureHeight, (ty + height) / pictureHeight);
    texture->ScaleUvRect(position, uv);
    Render::DrawFRect(position, uv);
}

// Finds the cell under the point and maps the point back to a picture pixel, the reverse of
// drawing. Points outside the cells count as transparent.
bool StretchBox::isTransparentAt(float px, float py, float width, float height) const
{
    if (!texture)
        return true;
    width = std::fabs(width);
    height = std::fabs(height);
    for (const Cell& c : layout(width, height)) {
        // Both edges belong to the cell, so a point on a shared border goes to the first cell in
        // visiting order.
        if (px < c.sx0 || px > c.sx1 || py < c.sy0 || py > c.sy1)
            continue;
        const int columnSize = c.tx1 - c.tx0, rowSize = c.ty1 - c.ty0;
        // A tiled cell of a stripe without pixels draws nothing, so it holds
        // no point either; the next cell on that border takes it.
        if (mode == kTile && (columnSize <= 0 || rowSize <= 0))
            continue;
        if (noCenter && c.interior)
            return true;
        float tx, ty;
        if (mode == kTile) {
            // In a cell that starts at 10 and shows pixels 10..20, a point at 37 lies 27 in and
            // wraps to pixel 10 + 7 = 17.
            tx = float(c.tx0 + int(px - c.sx0) % columnSize);
            ty = float(c.ty0 + int(py - c.sy0) % rowSize);
        } else {
            const float cw = c.sx1 - c.sx0, ch = c.sy1 - c.sy0;
            // Stretched over 10..90 instead, a point at 50 is halfway and gives pixel 15. A cell
            // without extent uses the stripe's first pixel, which avoids dividing by zero.
            tx = float(c.tx0) + (cw > 0.0f ? float(columnSize) * (px - c.sx0) / cw : 0.0f);
            ty = float(c.ty0) + (ch > 0.0f ? float(rowSize) * (py - c.sy0) / ch : 0.0f);
        }
        return texture->IsTransparent(int(tx), int(ty));
    }
    return true;
}

} // namespace SceneGraph
