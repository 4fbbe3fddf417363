/*
 * Keeps the triangle draws a render device reports while recording is on and answers questions
 * about which of them show, hide or overhang others. Recording turns each draw into triangles in
 * screen pixels and appends it to draws_, so a lower index means drawn earlier; the checks for
 * hiding and for the picture beneath rest on that order. The queries sample pixel centres through
 * opacityAt, which joins triangle coverage, corner alpha and texture alpha. Texture alpha is read
 * from the device at the first query that needs it, not while recording, so ask before the
 * textures change or go.
 */
#include "Support/DrawnLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "Platform/RecordedTriangles.h"
#include "Render/Font.h"
#include "Render/Texture.h"

namespace {

// The value of GL_ONE as a blend factor, compared with a draw's destination factor.
constexpr unsigned kGlOne = 1;
// A letter's pixel counts as drawn, and a picture's as hiding it, from this
// opacity on.
constexpr float kSolid = 0.5f;
// Faults of a few pixels are the anti-aliased rims of glyphs and pictures.
constexpr size_t kFewPixels = 6;

// The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10 to
// 20 stay apart.
bool overlap(const DrawnLayout::Box& a, const DrawnLayout::Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

} // namespace

DrawnLayout::DrawnLayout(Platform::GLDevice& gl, std::set<unsigned> fontPictures, int screenWidth, int screenHeight)
    : gl_(gl), fontPictures_(std::move(fontPictures)), screenWidth_(screenWidth), screenHeight_(screenHeight)
{
    // The device is given this object's address and the destructor takes it back through gl_, so
    // the device must outlive this object.
    gl_.setDrawRecorder(this);
}

DrawnLayout::~DrawnLayout() { gl_.setDrawRecorder(nullptr); }

void DrawnLayout::start()
{
    draws_.clear();
    // The cache is keyed by texture name alone, and a name can hold another picture in the next
    // frame, so the copies go together with the draws.
    texels_.clear();
    recording_ = true;
}

// The draws are kept, so the queries still answer after recording has stopped.
void DrawnLayout::stop() { recording_ = false; }

void DrawnLayout::recorded(const Platform::RecordedDraw& draw)
{
    if (!recording_ || !draw.state || !Platform::DrawsTriangles(draw))
        return;
    const Platform::DrawState& s = *draw.state;
    float m[16];
    Platform::RecordedTransform(s, m);
    // The viewport counts its rows from the top of the surface.
    const float vx = float(draw.viewport[0]), vw = float(draw.viewport[2]), vh = float(draw.viewport[3]);
    // Turns the viewport's lower edge into a height above the screen's bottom: on a 768 high
    // screen, a viewport at row 100 that is 200 high has its bottom at 468.
    const float vBottom = float(screenHeight_ - draw.viewport[1] - draw.viewport[3]);
    auto corner = [&](int index) {
        const Platform::RecordedCorner c = Platform::ReadRecordedCorner(draw, index, m);
        // Maps clip coordinates from -1 to 1 onto the viewport, so x = 0 in a viewport 1024 wide
        // starting at 0 lands on 512. The alpha is the top byte of the ARGB colour.
        return Corner{vx + (c.x + 1.0f) * 0.5f * vw, vBottom + (c.y + 1.0f) * 0.5f * vh, c.u, c.v,
                      float(c.argb >> 24) / 255.0f};
    };
    Draw d;
    d.texture = draw.texture;
    d.texWidth = s.stages[0].width;
    d.texHeight = s.stages[0].height;
    // Texture 0 means no texture, so such a draw is not text even if the set holds 0.
    d.text = d.texture && fontPictures_.count(d.texture);
    // With a destination factor of one, blending keeps all that lies beneath and only adds to it,
    // so such a draw cannot hide letters. Without blending the draw replaces what is there,
    // whatever its factors say.
    d.hides = !draw.blend || draw.dstFactor != kGlOne;
    Platform::ForEachRecordedTriangle(
        draw, [&](int a, int b, int c) { d.triangles.push_back(Triangle{{corner(a), corner(b), corner(c)}}); });
    if (d.triangles.empty())
        return;
    // The box starts inside out so that the first corner sets all four sides.
    d.box = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Triangle& t : d.triangles)
        for (const Corner& c : t.c) {
            d.box.left = std::min(d.box.left, c.x);
            d.box.right = std::max(d.box.right, c.x);
            d.box.bottom = std::min(d.box.bottom, c.y);
            d.box.top = std::max(d.box.top, c.y);
        }
    draws_.push_back(std::move(d));
}

// Without a texture, or when its pixels cannot be read, the answer is 1, which leaves the corner
// alpha to decide alone.
float DrawnLayout::texelAlpha(const Draw& d, float u, float v)
{
    if (!d.texture || d.texWidth <= 0 || d.texHeight <= 0)
        return 1.0f;
    auto found = texels_.find(d.texture);
    if (found == texels_.end()) {
        Texels t;
        t.width = d.texWidth;
        t.height = d.texHeight;
        // A failed read is cached as an empty entry, so the device is not asked again for every
        // pixel.
        if (!gl_.readTexture(d.texture, t.width, t.height, t.bgra))
            t.bgra.clear();
        found = texels_.emplace(d.texture, std::move(t)).first;
    }
    const Texels& t = found->second;
    if (t.bgra.size() < size_t(t.width) * size_t(t.height) * 4)
        return 1.0f;
    // The clamp keeps the index inside the picture: u = 1 at width 64 gives 64, which becomes 63.
    const int x = std::clamp(int(std::floor(u * float(t.width))), 0, t.width - 1);
    const int y = std::clamp(int(std::floor(v * float(t.height))), 0, t.height - 1);
    return float(t.bgra[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3]) / 255.0f;
}

// Takes the strongest triangle at the point rather than a sum, so the edge shared by a quad's two
// triangles does not count twice.
float DrawnLayout::opacityAt(const Draw& d, float x, float y)
{
    if (x < d.box.left || x > d.box.right || y < d.box.bottom || y > d.box.top)
        return 0.0f;
    float best = 0.0f;
    for (const Triangle& t : d.triangles) {
        const Corner &a = t.c[0], &b = t.c[1], &c = t.c[2];
        // Twice the signed area. Dividing by it makes the weights positive inside the triangle for
        // either winding. With corners (0,0), (10,0) and (0,10) the area is 100, and the point
        // (2,3) gets wb 0.2, wc 0.3 and wa 0.5.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-6f)
            continue;
        const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
        const float wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
            continue;
        const float u = wa * a.u + wb * b.u + wc * c.u;
        const float v = wa * a.v + wb * b.v + wc * c.v;
        const float alpha = wa * a.alpha + wb * b.alpha + wc * c.alpha;
        best = std::max(best, alpha * texelAlpha(d, u, v));
        if (best >= 1.0f)
            break;
    }
    return best;
}

// Points beyond the screen are kept too, because faults counts them.
std::vector<DrawnLayout::Point> DrawnLayout::solidPoints(const Draw& d)
{
    std::vector<Point> points;
    for (float y = std::floor(d.box.bottom) + 0.5f; y < d.box.top; y += 1.0f)
        for (float x = std::floor(d.box.left) + 0.5f; x < d.box.right; x += 1.0f)
            if (opacityAt(d, x, y) >= kSolid)
                points.push_back({x, y});
    return points;
}

std::vector<DrawnLayout::Box> DrawnLayout::lines() const
{
    std::vector<Box> boxes;
    for (const Draw& d : draws_)
        if (d.text)
            boxes.push_back(d.box);
    return boxes;
}

// Each text draw goes through three separate checks and can yield several faults, one for each
// picture that covers it. A check reports from seven pixels on, as kFewPixels itself is still
// tolerated.
std::vector<DrawnLayout::Fault> DrawnLayout::faults()
{
    std::vector<Fault> found;
    const Box screen{0.0f, 0.0f, float(screenWidth_), float(screenHeight_)};
    for (size_t i = 0; i < draws_.size(); ++i) {
        const Draw& text = draws_[i];
        if (!text.text)
            continue;
        // Text without a solid pixel, such as faded or blank text, has nothing to be cut or
        // hidden.
        const std::vector<Point> letters = solidPoints(text);
        if (letters.empty())
            continue;
        // Past the screen.
        const size_t offScreen = size_t(std::count_if(letters.begin(), letters.end(), [&](const Point& p) {
            return p.x < screen.left || p.x >= screen.right || p.y < screen.bottom || p.y >= screen.top;
        }));
        // Wholly off the screen is a text put away (a panel slid out), not
        // one cut by the screen's edge.
        if (offScreen > kFewPixels && offScreen < letters.size())
            found.push_back({"runs past the screen", text.box, screen});
        // Hidden by a picture drawn after it.
        for (size_t j = i + 1; j < draws_.size(); ++j) {
            const Draw& later = draws_[j];
            if (later.text || !later.hides || !overlap(text.box, later.box))
                continue;
            const size_t hidden = size_t(std::count_if(letters.begin(), letters.end(), [&](const Point& p) {
                return opacityAt(later, p.x, p.y) >= kSolid;
            }));
            if (hidden > kFewPixels)
                found.push_back({"is covered by a picture drawn after it", text.box, later.box});
        }
        // Beyond the picture it is written on: the last picture drawn
        // before it that is solid under the text's middle, with the pieces
        // of the same picture drawn around it (a frame of nine cells).
        const float midX = (text.box.left + text.box.right) / 2.0f;
        const float midY = (text.box.bottom + text.box.top) / 2.0f;
        // The index i stands for "none found", since the search only visits smaller ones.
        size_t under = i;
        for (size_t j = i; j-- > 0;) {
            const Draw& d = draws_[j];
            if (!d.text && d.hides && opacityAt(d, midX, midY) >= kSolid) {
                under = j;
                break;
            }
        }
        if (under == i)
            continue;
        const unsigned picture = draws_[under].texture;
        Box frame = draws_[under].box;
        std::vector<size_t> pieces;
        for (size_t j = 0; j < i; ++j)
            if (!draws_[j].text && draws_[j].texture == picture) {
                pieces.push_back(j);
                frame.left = std::min(frame.left, draws_[j].box.left);
                frame.right = std::max(frame.right, draws_[j].box.right);
                frame.bottom = std::min(frame.bottom, draws_[j].box.bottom);
                frame.top = std::max(frame.top, draws_[j].box.top);
            }
        // A letter pixel is inside when any one piece is solid there. The frame box serves only
        // the report, so a gap between the pieces counts as outside.
        const size_t outside = size_t(std::count_if(letters.begin(), letters.end(), [&](const Point& p) {
            return std::none_of(pieces.begin(), pieces.end(),
                                [&](size_t j) { return opacityAt(draws_[j], p.x, p.y) >= kSolid; });
        }));
        if (outside > kFewPixels)
            found.push_back({"runs past the picture it is written on", text.box, frame});
    }
    return found;
}

std::vector<DrawnLayout::Fault> DrawnLayout::offGround(unsigned picture, unsigned ground)
{
    std::vector<Fault> found;
    for (size_t i = 0; i < draws_.size(); ++i) {
        if (draws_[i].texture != picture)
            continue;
        // With no earlier ground draw this box stays inside out, and every solid pixel of the
        // picture counts as off the ground.
        Box groundBox{1e9f, 1e9f, -1e9f, -1e9f};
        std::vector<size_t> grounds;
        for (size_t j = 0; j < i; ++j)
            if (draws_[j].texture == ground) {
                grounds.push_back(j);
                groundBox.left = std::min(groundBox.left, draws_[j].box.left);
                groundBox.right = std::max(groundBox.right, draws_[j].box.right);
                groundBox.bottom = std::min(groundBox.bottom, draws_[j].box.bottom);
                groundBox.top = std::max(groundBox.top, draws_[j].box.top);
            }
        const std::vector<Point> points = solidPoints(draws_[i]);
        const size_t off = size_t(std::count_if(points.begin(), points.end(), [&](const Point& p) {
            return std::none_of(grounds.begin(), grounds.end(),
                                [&](size_t j) { return opacityAt(draws_[j], p.x, p.y) >= kSolid; });
        }));
        if (off > kFewPixels)
            found.push_back({"stands off the picture it belongs on", draws_[i].box, groundBox});
    }
    return found;
}

// Drawing order plays no part here, and each overlapping pair is judged alone. The two pictures
// must differ, or a draw would be found lying across itself.
std::vector<DrawnLayout::Fault> DrawnLayout::across(unsigned picture, unsigned other)
{
    std::vector<Fault> found;
    for (Draw& d : draws_) {
        if (d.texture != picture)
            continue;
        for (Draw& o : draws_) {
            if (o.texture != other || !overlap(d.box, o.box))
                continue;
            const std::vector<Point> points = solidPoints(d);
            const size_t on = size_t(std::count_if(points.begin(), points.end(), [&](const Point& p) {
                return opacityAt(o, p.x, p.y) > 0.0f;
            }));
            if (on > kFewPixels)
                found.push_back({"lies across the picture it should stand clear of", d.box, o.box});
        }
    }
    return found;
}

// Asks only whether a draw was recorded; one that is fully transparent counts as well.
bool DrawnLayout::drew(unsigned picture) const
{
    return std::any_of(draws_.begin(), draws_.end(), [&](const Draw& d) { return d.texture == picture; });
}

// The strongest single draw decides; draws are not blended together, and other pictures drawn on
// top are ignored.
float DrawnLayout::opacityOf(unsigned picture, float x, float y)
{
    float most = 0.0f;
    for (const Draw& d : draws_)
        if (d.texture == picture)
            most = std::max(most, opacityAt(d, x, y));
    return most;
}

// Call it once the fonts are loaded, as those not loaded yet are left out. A file that cannot be
// read gives an empty set.
std::set<unsigned> DrawnLayout::FontPictures(const std::string& descriptionFile)
{
    std::set<unsigned> pictures;
    std::ifstream in(descriptionFile, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    TiXmlDocument document;
    document.Parse(content.str().c_str());
    std::vector<const TiXmlElement*> pending;
    if (document.RootElement())
        pending.push_back(document.RootElement());
    // Walks the whole element tree with a stack of its own, so "font" elements are found at any
    // depth.
    while (!pending.empty()) {
        const TiXmlElement* element = pending.back();
        pending.pop_back();
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.push_back(child);
        const char* name = element->Attribute("name");
        if (element->ValueStr() != "font" || !name || !Render::IsFontLoaded(name))
            continue;
        const Render::Font* font = Render::GetFont(name);
        if (font && font->texture && font->texture->handle)
            pictures.insert(font->texture->handle);
    }
    return pictures;
}

std::ostream& operator<<(std::ostream& out, const DrawnLayout::Box& b)
{
    return out << "(" << b.left << ", " << b.bottom << ") to (" << b.right << ", " << b.top << ")";
}

// Reads as one sentence, for example "the text at (0, 0) to (10, 10) runs past the screen at (0,
// 0) to (1024, 768)".
std::ostream& operator<<(std::ostream& out, const DrawnLayout::Fault& f)
{
    return out << "the text at " << f.text << " " << f.what << " at " << f.other;
}
