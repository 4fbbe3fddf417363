#include "SceneFloor.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "PictureFiles.h"

namespace fs = std::filesystem;

namespace {

// The kinds of object that walk (or roll) about the scene themselves.
const std::set<std::string> kWalkerTypes = {"Linda", "littlePeople", "Tom", "Dog", "Chicken", "Cow", "Ball"};

// Objects past this depth value are the scene's background: floor, not
// things on it.
constexpr double kBackgroundDepth = 999.0;

// A pixel at least this opaque belongs to the thing's outline.
constexpr unsigned char kOpaque = 96;

// The depth of a thing on the floor, from the height of its outline: how
// far back its feet reach behind its lowest row.
constexpr int kShallowest = 14;
constexpr int kDeepest = 100;
// A thing whose footprint ends this close to the back of the ground stands
// against it: the narrow strip behind it is covered too.
constexpr int kAgainstTheBack = 24;

std::string Attr(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

int IntAttr(const TiXmlElement* element, const char* name)
{
    int value = 0;
    element->QueryIntAttribute(name, &value);
    return value;
}

} // namespace

void SceneFloor::ReadDescriptions()
{
    // In name order, whatever order the file system lists them in: where two
    // descriptions name one picture, the first by name gives it, so every
    // build measures the same one.
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() >= 13 && file.compare(file.size() - 13, 13, "Resources.xml") == 0)
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        TiXmlDocument document(file);
        if (!document.LoadFile() || !document.RootElement())
            continue;
        for (const TiXmlElement* group = document.RootElement()->FirstChildElement(); group;
             group = group->NextSiblingElement()) {
            const std::string base = Attr(group, "basePath");
            for (const TiXmlElement* item = group->FirstChildElement(); item; item = item->NextSiblingElement()) {
                const std::string id = Attr(item, "id");
                const std::string path = Attr(item, "path");
                if (id.empty() || path.empty() || pictures_.count(id))
                    continue;
                Picture picture;
                if (std::string(item->Value()) == "texture") {
                    picture.file = base + path;
                } else if (std::string(item->Value()) == "animation") {
                    // A sheet of frames: the object shows its first frame.
                    TiXmlDocument frames(base + path + ".xml");
                    if (!frames.LoadFile() || !frames.RootElement())
                        continue;
                    const TiXmlElement* first = frames.RootElement()->FirstChildElement("frame");
                    if (!first)
                        continue;
                    picture.file = base + path + ".png";
                    picture.x = IntAttr(first, "x");
                    picture.y = IntAttr(first, "y");
                    picture.width = IntAttr(first, "width");
                    picture.height = IntAttr(first, "height");
                } else {
                    continue;
                }
                pictures_[id] = picture;
            }
        }
    }
}

bool SceneFloor::FindPicture(const std::string& id, Picture& picture) const
{
    const auto found = pictures_.find(id);
    if (found == pictures_.end())
        return false;
    picture = found->second;
    return true;
}

bool SceneFloor::Measure(const Picture& picture, int x, int y, Footprint& footprint, std::string& error) const
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    if (!ReadPng(picture.file, width, height, rgba, error))
        return false;
    // A sheet's frame must lie inside the sheet: any other is a fault of the
    // sheet's description, not a part of the picture to guess at.
    const bool frame = picture.width != 0 || picture.height != 0;
    if (frame && (picture.x < 0 || picture.y < 0 || picture.width <= 0 || picture.height <= 0 ||
                  picture.x > width - picture.width || picture.y > height - picture.height)) {
        error = "its first frame (" + std::to_string(picture.x) + ", " + std::to_string(picture.y) + ", " +
                std::to_string(picture.width) + " x " + std::to_string(picture.height) + ") is not inside its " +
                std::to_string(width) + " x " + std::to_string(height) + " sheet";
        return false;
    }
    const int left = frame ? picture.x : 0;
    const int top = frame ? picture.y : 0;
    const int w = frame ? picture.width : width;
    const int h = frame ? picture.height : height;
    const auto opaque = [&](int column, int row) {
        return rgba[(std::size_t(top + row) * std::size_t(width) + std::size_t(left + column)) * 4 + 3] >= kOpaque;
    };
    // Rows from the top of the picture.
    int highest = -1, lowest = -1;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            if (opaque(column, row)) {
                if (highest < 0)
                    highest = row;
                lowest = row;
                break;
            }
    if (lowest < 0) {
        error = "no opaque pixel";
        return false;
    }
    // Its width where it stands: the lower half of its outline, whose
    // widest part a walker beside it would touch.
    const int outlineHeight = lowest - highest + 1;
    int first = w, last = -1;
    for (int row = lowest - outlineHeight / 2; row <= lowest; ++row)
        for (int column = 0; column < w; ++column)
            if (opaque(column, row)) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
    const int foot = y + (h - 1 - lowest);
    const int depth = std::clamp(outlineHeight * 3 / 10, kShallowest, kDeepest);
    footprint.left = x + first - kSideMargin;
    footprint.right = x + last + kSideMargin;
    footprint.front = foot - kFrontMargin;
    footprint.back = foot + depth;
    if (footprint.back >= ground_.back - kAgainstTheBack)
        footprint.back = std::max(footprint.back, ground_.back + kSideMargin);
    return true;
}

bool SceneFloor::Read(const std::string& sceneFile, std::string& error)
{
    TiXmlDocument document(sceneFile);
    if (!document.LoadFile() || !document.RootElement()) {
        error = sceneFile + ": " + (document.Error() ? document.ErrorDesc() : "no root element");
        return false;
    }
    ReadDescriptions();
    const TiXmlElement* root = document.RootElement();
    if (const TiXmlElement* objects = root->FirstChildElement("Objects"))
        for (const TiXmlElement* object = objects->FirstChildElement("Object"); object;
             object = object->NextSiblingElement("Object")) {
            const std::string name = Attr(object, "name");
            double depthValue = 0.0;
            object->QueryDoubleAttribute("yBound", &depthValue);
            if (kWalkerTypes.count(Attr(object, "type")) || depthValue > kBackgroundDepth)
                continue;
            const std::string id = Attr(object, "texID");
            if (id.empty() || id == "NoTex")
                continue;
            Picture picture;
            if (!FindPicture(id, picture)) {
                problems_.push_back(name + ": no picture " + id + " in the resource descriptions");
                continue;
            }
            Footprint footprint;
            std::string why;
            if (!Measure(picture, IntAttr(object, "x"), IntAttr(object, "y"), footprint, why)) {
                problems_.push_back(name + ": " + picture.file + ": " + why);
                continue;
            }
            // Only things whose feet are on the ground: what hangs on the
            // wall or stands far off is no walker's business.
            const int foot = footprint.front + kFrontMargin;
            if (foot < ground_.front - kDeepest || foot > ground_.back)
                continue;
            standing_[name] = footprint;
        }
    if (const TiXmlElement* purchases = root->FirstChildElement("Purchases"))
        for (const TiXmlElement* element = purchases->FirstChildElement("Purchase"); element;
             element = element->NextSiblingElement("Purchase")) {
            Purchase purchase;
            purchase.name = Attr(element, "name");
            for (const TiXmlElement* look = element->FirstChildElement("Specimen"); look;
                 look = look->NextSiblingElement("Specimen")) {
                purchase.variants.emplace_back();
                for (const TiXmlElement* object = look->FirstChildElement("Object"); object;
                     object = object->NextSiblingElement("Object"))
                    purchase.variants.back().push_back(Attr(object, "name"));
            }
            purchases_.push_back(purchase);
        }
    return true;
}

bool SceneFloor::InSomePurchase(const std::string& name) const
{
    for (const Purchase& purchase : purchases_)
        for (const std::vector<std::string>& look : purchase.variants)
            if (std::find(look.begin(), look.end(), name) != look.end())
                return true;
    return false;
}

std::string SceneFloor::PictureFile(const std::string& id) const
{
    const auto found = pictures_.find(id);
    return found == pictures_.end() ? std::string() : found->second.file;
}
