#include "Interface/FadeRectSet.h"

#include "Core/Log.h"
#include "Interface/FadeTexture.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

// No rectangle of the list is left out of the corner test.
constexpr std::size_t kNoSkip = std::size_t(-1);

// A free rectangle from the corner (x, y) up to the nearest rectangle to
// its right and above it, unless the corner lies on the left or low edge of
// a rectangle other than the one at `skip` (its own corners).
void AddFreeRect(std::vector<IRect>& rects, int x, int y, std::size_t skip, int width, int height)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const IRect& r = rects[i];
        if (i == skip)
            continue;
        if ((x == r.x && r.y <= y && y < r.y + r.height) || (y == r.y && r.x <= x && x < r.x + r.width))
            return;
    }
    int right = width;
    for (const IRect& r : rects)
        if (r.x <= right && x < r.x)
            right = r.x;
    int top = height;
    for (const IRect& r : rects)
        if (r.y <= top && y < r.y && r.x <= x && x <= r.x + r.width)
            top = r.y;
    if (x != right && y != top)
        rects.push_back(IRect(x, y, right - x, top - y));
}

} // namespace

std::vector<IRect> FadeRectSet::CoverAround(const std::vector<IRect>& pictures, int width, int height)
{
    std::vector<IRect> rects = pictures;
    // The screen's corner belongs to no rectangle yet, so every picture
    // counts in its test: a picture standing in that corner takes it.
    AddFreeRect(rects, 0, 0, kNoSkip, width, height);
    // The list grows while it is walked; each corner is taken once, so the
    // walk ends.
    for (std::size_t j = 0; j < rects.size(); ++j) {
        const IRect r = rects[j];
        AddFreeRect(rects, r.x + r.width, r.y, j, width, height);
        AddFreeRect(rects, r.x, r.y + r.height, j, width, height);
        AddFreeRect(rects, r.x + r.width, r.y + r.height, j, width, height);
    }
    return rects;
}

void FadeRectSet::Load(const Core::XmlNode* element, const std::string& where)
{
    rects.clear();
    items.clear();
    if (!element)
        return;
    for (const Core::XmlNode* r = element->first_node("Rect"); r; r = r->next_sibling("Rect")) {
        std::string type;
        if (!Core::ReadXmlAttribute(r, "type", type)) {
            Core::LogError(where + ": a \"Rect\" without \"type\" is skipped");
            continue;
        }
        if (type != "Texture")
            continue;
        if (!Core::HasAttr(r, "textureId")) {
            Core::LogError(where + ": a \"Texture\" rect without \"textureId\" is skipped");
            continue;
        }
        items.push_back(boost::shared_ptr<FadeRectBase>(new FadeTexture(r)));
    }
    std::vector<IRect> pictures;
    for (const auto& item : items)
        pictures.push_back(item->GetRect());
    Render::RenderDeviceInterface* device = Render::device;
    // Without a device the virtual screen stands in for the render target.
    const int width = device ? device->GetWidth() : 1024;
    const int height = device ? device->GetHeight() : 768;
    rects = CoverAround(pictures, width, height);
    for (std::size_t i = pictures.size(); i < rects.size(); ++i)
        items.push_back(boost::shared_ptr<FadeRectBase>(new FadeRectBase(rects[i])));
}

void FadeRectSet::Draw()
{
    Render::PushAlpha(0.5f);
    for (const auto& item : items)
        item->Draw();
    Render::PopAlpha();
}
