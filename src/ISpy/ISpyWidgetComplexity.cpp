// The level complexity tool: for every object of a level, how much of it the
// play-field frame and the objects in front of it leave visible, its size
// and how far its colour stands from the background; written with a few of
// its visible points into the level's complexity file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "Editors/DataFileSave.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/LevelPaths.h"
#include "ISpy/ObjectComplexity.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/Image.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "CalcObjectComplexes";
const char* const kFramePicture = "textures\\NewISpy\\frame.png";
const float kDegrees = 3.1415927f / 180.0f;
const int kFieldWidth = 1024;
const int kFieldHeight = 768;

struct Rgb
{
    int r = 255, g = 255, b = 255;
};

// A picture with its hit mask for the opaque test and its pixels for the
// colours (four bytes blue, green, red, alpha; rows bottom first).
//
// Every measurement counts a picture's opaque pixels, those its mask marks,
// since they are what the player sees of an object: counted the other way
// round, the tool would measure the empty margins around the objects and
// give the items hint points where nothing of them shows.
struct Picture
{
    std::unique_ptr<Render::Texture> mask;
    Render::Image pixels;
    Rgb average;

    int width() const { return mask ? mask->GetBitmapRect().width : 0; }
    int height() const { return mask ? mask->GetBitmapRect().height : 0; }
    // A pixel the mask marks: its alpha reaches the picture's limit.
    bool Opaque(int x, int y) const { return mask && !mask->IsTransparent(x, y); }
    bool Colour(int x, int y, Rgb& colour) const
    {
        if (x < 0 || y < 0 || x >= int(pixels.width) || y >= int(pixels.height) || pixels.bytesPerPixel != 4)
            return false;
        const std::size_t at = (std::size_t(y) * pixels.width + std::size_t(x)) * 4;
        if (at + 3 >= pixels.pixels.size())
            return false;
        colour.b = pixels.pixels[at];
        colour.g = pixels.pixels[at + 1];
        colour.r = pixels.pixels[at + 2];
        return true;
    }
};

std::unique_ptr<Picture> LoadPicture(const std::string& path, int alphaLimit)
{
    auto picture = std::make_unique<Picture>();
    picture->mask = Render::Texture::TextureFromPath(path, true, alphaLimit);
    auto lock = Render::DecodeBuffers::Instance().lock();
    picture->pixels.Load(path);
    picture->pixels.TakeFrameBuffer();
    return picture;
}

// Over the opaque pixels; white for a picture without any.
Rgb AverageColour(const Picture& picture)
{
    long long r = 0, g = 0, b = 0, n = 0;
    Rgb c;
    for (int j = 0; j < picture.height(); ++j)
        for (int i = 0; i < picture.width(); ++i)
            if (picture.Opaque(i, j) && picture.Colour(i, j, c)) {
                r += c.r;
                g += c.g;
                b += c.b;
                n += 1;
            }
    Rgb average;
    if (n > 0) {
        average.r = int(r / n);
        average.g = int(g / n);
        average.b = int(b / n);
    }
    return average;
}

struct LevelObject
{
    std::string objectId;
    std::string textureId;
    int x = 0, y = 0;
    float xZoom = 1.0f, yZoom = 1.0f;
    float angle = 0.0f;
    bool hintOrCoin = false;
    const Picture* picture = nullptr;
    int area = 0;
    int colourDifference = 0;
    int visible = 0;
    std::vector<IPoint> samples;
};

bool IsHintOrCoin(const std::string& type)
{
    return type == "ShowHint" || type == "TermoHint" || type == "PhotoHint" || type == "Coin";
}

// c + rotate(v - c, -angle), then the offset from c divided by the zoom.
void Unturn(const LevelObject& object, float cx, float cy, float& px, float& py)
{
    const float a = -object.angle * kDegrees;
    const float dx = px - cx, dy = py - cy;
    const float rx = dx * std::cos(a) - dy * std::sin(a);
    const float ry = dx * std::sin(a) + dy * std::cos(a);
    px = cx + rx / object.xZoom;
    py = cy + ry / object.yZoom;
}

std::string FloatText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The shuffle's own sequence, seeded from the level path: the same level
// gives the same file every run, and the game's own draws are left alone.
unsigned SeedOf(const std::string& path)
{
    unsigned seed = 1u;
    for (unsigned char c : path)
        seed = seed * 31u + c;
    return seed;
}

// One run of the tool over a level: its pictures and objects, measured step
// by step.
class LevelMeasure
{
public:
    explicit LevelMeasure(const std::string& path) : path_(path) {}

    // Every "texture2D" of "Resources" with its average colour, the first
    // marked "fon" the background.
    void LoadTextures(const TiXmlElement& root);
    // Every "picture" of "objects" that has a position and a picture, in
    // file order; the background's origin from the picture that shows it.
    void ReadObjects(const TiXmlElement& root);
    // Each object's area (its opaque pixels times its zoom) and the
    // difference of its colour from the background under it; an object
    // without an opaque pixel is left out.
    void MeasureColourAndArea();
    // Each field point the frame leaves open goes to the first object
    // showing there; hint items and coins do not hide it.
    void CountVisiblePoints();
    // The complexity file: per object its complexity and a few of its
    // visible points, drawn at random.
    void WriteEntries(TiXmlElement& out);

private:
    // A picture the level does not list is looked for where the board finds
    // its items' pictures: the board's folder, then the level's own.
    const Picture* FindPicture(const std::string& id);

    std::string path_;
    std::map<std::string, std::unique_ptr<Picture>> textures_;
    std::string backgroundId_;
    const Picture* background_ = nullptr;
    std::string levelFolder_;
    IPoint backgroundOrigin_;
    std::vector<LevelObject> objects_;
};

void LevelMeasure::LoadTextures(const TiXmlElement& root)
{
    const TiXmlElement* resources = root.FirstChildElement("Resources");
    if (!resources)
        return;
    for (const TiXmlElement* t = resources->FirstChildElement("texture2D"); t; t = t->NextSiblingElement("texture2D")) {
        const char* id = t->Attribute("id");
        const char* file = t->Attribute("path");
        if (file) {
            const std::string text = file;
            const std::size_t cut = text.rfind('\\');
            levelFolder_ = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
        }
        if (!id || !file)
            continue;
        auto picture = LoadPicture(file, 64);
        picture->average = AverageColour(*picture);
        const char* fon = t->Attribute("fon");
        if (!background_ && fon && std::string(fon) == "true") {
            backgroundId_ = id;
            background_ = picture.get();
        }
        textures_[id] = std::move(picture);
    }
}

const Picture* LevelMeasure::FindPicture(const std::string& id)
{
    auto known = textures_.find(id);
    if (known != textures_.end())
        return known->second.get();
    for (const std::string& file : {"Textures\\ISpy\\" + id + ".png", levelFolder_ + id + ".png"})
        if (!id.empty() && Render::FileExists(file)) {
            auto picture = LoadPicture(file, 64);
            picture->average = AverageColour(*picture);
            return (textures_[id] = std::move(picture)).get();
        }
    return nullptr;
}

void LevelMeasure::ReadObjects(const TiXmlElement& root)
{
    const TiXmlElement* list = root.FirstChildElement("objects");
    if (!list)
        return;
    for (const TiXmlElement* p = list->FirstChildElement("picture"); p; p = p->NextSiblingElement("picture")) {
        LevelObject object;
        object.objectId = p->Attribute("objectId") ? p->Attribute("objectId") : "";
        object.textureId = p->Attribute("textureId") ? p->Attribute("textureId") : "";
        if (p->QueryIntAttribute("x", &object.x) != TIXML_SUCCESS ||
            p->QueryIntAttribute("y", &object.y) != TIXML_SUCCESS) {
            Core::LogError(kLogTitle, path_ + ": the object \"" + object.objectId +
                                          "\" has no \"x\" and \"y\": it is left out");
            continue;
        }
        p->QueryFloatAttribute("xZoom", &object.xZoom);
        p->QueryFloatAttribute("yZoom", &object.yZoom);
        p->QueryFloatAttribute("angle", &object.angle);
        if (const TiXmlElement* attributes = p->FirstChildElement("attributes"))
            if (const char* type = attributes->Attribute("type"))
                object.hintOrCoin = IsHintOrCoin(type);
        object.picture = FindPicture(object.textureId);
        if (!object.picture) {
            Core::LogError(kLogTitle, path_ + ": the object \"" + object.objectId + "\" names the texture \"" +
                                          object.textureId + "\", which has no picture: it is left out");
            continue;
        }
        if (background_ && object.textureId == backgroundId_)
            backgroundOrigin_ =
                IPoint(object.x, object.y) - IPoint(background_->width() / 2, background_->height() / 2);
        objects_.push_back(object);
    }
}

void LevelMeasure::MeasureColourAndArea()
{
    for (auto it = objects_.begin(); it != objects_.end();) {
        LevelObject& object = *it;
        const Picture& t = *object.picture;
        const int w = t.width(), h = t.height();
        long long n = 0, r = 0, g = 0, b = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                if (!t.Opaque(i, j))
                    continue;
                n += 1;
                if (!background_)
                    continue;
                float sx = float(object.x - w / 2 + i), sy = float(object.y - h / 2 + j);
                Unturn(object, float(object.x), float(object.y), sx, sy);
                const IPoint q = IPoint(int(std::lround(sx)), int(std::lround(sy))) - backgroundOrigin_;
                Rgb c;
                if (background_->Colour(q.x, q.y, c)) {
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
        if (n == 0) {
            Core::LogError(kLogTitle, path_ + ": the picture of \"" + object.objectId +
                                          "\" has no opaque pixel: the object is left out");
            it = objects_.erase(it);
            continue;
        }
        if (background_) {
            // The colour kept under the object's id, as the level authors'
            // files name it; white when no texture has that id.
            Rgb own;
            auto named = textures_.find(object.objectId);
            if (named != textures_.end())
                own = named->second->average;
            object.colourDifference =
                std::abs(own.r - int(r / n)) + std::abs(own.g - int(g / n)) + std::abs(own.b - int(b / n));
        }
        object.area = int(float(n) * object.xZoom * object.yZoom);
        ++it;
    }
}

void LevelMeasure::CountVisiblePoints()
{
    const std::unique_ptr<Picture> frame = std::make_unique<Picture>();
    frame->mask = Render::Texture::TextureFromPath(kFramePicture, true, 128);
    const int offset = GetFieldOffsetX();
    for (int Y = 0; Y < kFieldHeight; ++Y)
        for (int X = 0; X < kFieldWidth - offset; ++X) {
            if (frame->Opaque(offset + X, Y))
                continue;
            for (LevelObject& object : objects_) {
                const int w = object.picture->width(), h = object.picture->height();
                const float cx = float(object.x + w / 2), cy = float(object.y + h / 2);
                float px = float(X), py = float(Y);
                Unturn(object, cx, cy, px, py);
                const IPoint t = IPoint(int(std::lround(px)), int(std::lround(py))) - IPoint(object.x, object.y);
                if (!object.picture->Opaque(t.x, t.y))
                    continue;
                object.visible += 1;
                object.samples.push_back(t);
                if (!object.hintOrCoin)
                    break;
            }
        }
}

void LevelMeasure::WriteEntries(TiXmlElement& out)
{
    math::RandomSequence shuffle(SeedOf(path_));
    for (LevelObject& object : objects_) {
        const int s = int(float(object.picture->width()) * object.xZoom) *
                      int(float(object.picture->height()) * object.yZoom);
        TiXmlElement* entry = out.LinkEndChild(new TiXmlElement("picture"))->ToElement();
        entry->SetAttribute("complex",
                            FloatText(ObjectComplexity(object.visible, object.area, s, object.colourDifference)));
        entry->SetAttribute("name", object.objectId);
        std::size_t count = object.area > 14999 ? 15 : object.area > 9999 ? 10 : 5;
        count = std::min(count, object.samples.size());
        for (std::size_t k = object.samples.size(); k > 1; --k)
            std::swap(object.samples[k - 1], object.samples[std::size_t(shuffle.Below(int(k)))]);
        for (std::size_t k = 0; k < count; ++k) {
            TiXmlElement* point = entry->LinkEndChild(new TiXmlElement("PointInTex"))->ToElement();
            point->SetAttribute("x", object.samples[k].x);
            point->SetAttribute("y", object.samples[k].y);
        }
    }
}

} // namespace

void ISpyWidget::CalcObjectComplexes(const std::string& path)
{
    // Level authors ask for the file in the level list, so a level marked
    // for it plays on its first start, developer mode or not.
    Core::globalLog.WriteTagged("CalcObjectComplexes ", "BLUE", "file: " + path);
    const std::string output = ComplexityFilePath(path);
    if (path.find('/') == std::string::npos || !IsInsideDataFolder(path) || !IsInsideDataFolder(output)) {
        Core::LogError(kLogTitle, "the level path \"" + path +
                                      "\" is not a file of a folder inside the data folder: no complexity file");
        return;
    }
    // The level as the board reads it.
    Core::XmlDocument level;
    const DataFileSave::Source source = DataFileSave::ReadDocument(path, level);
    if (!source.read()) {
        Core::LogError(kLogTitle, source.problem + ": no complexity file");
        return;
    }

    LevelMeasure measure(path);
    measure.LoadTextures(*level.RootElement());
    measure.ReadObjects(*level.RootElement());
    measure.MeasureColourAndArea();
    measure.CountVisiblePoints();
    TiXmlDocument document;
    measure.WriteEntries(*document.LinkEndChild(new TiXmlElement("root"))->ToElement());

    // A level of a new folder makes its folder of complexity files.
    const std::string target = DataFileSave::TargetPath(output);
    const std::size_t slash = target.rfind('/');
    if (slash != std::string::npos)
        Render::CreateDirectoryPath(target.substr(0, slash));
    DataFileSave::WriteDocument(output, document, kLogTitle);
}
