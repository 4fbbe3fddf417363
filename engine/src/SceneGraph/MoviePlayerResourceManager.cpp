/*
 * Turns the resource elements of clips into uploaded pictures, particle effects and frame lists,
 * and hands them out by id. Each child element goes by its tag to a reader that fills one of three
 * maps, where the getters look ids up. Frame lists come from cells cut out of one sheet or from a
 * series of numbered files. Resources must be read before clip objects ask for them.
 */
#include "SceneGraph/MoviePlayerResourceManager.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlUtils.h"
#include "Render/DecodeBuffers.h"
#include "Render/Image.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/MoviePlayerTextureCutter.h"
#include "math/MathUtils.h"

namespace MoviePlayer {

namespace {

const char* const kEffectGroup = "MultResourceManegerEffect";
// Far more frames than any clip shows; a larger count is a damaged file,
// whose loading would otherwise take the program for hours.
const int kMaxNumberedFrames = 10000;

// Sizes, cell numbers and counts, clamped to what a picture can hold.
int intAttribute(const TiXmlElement* element, const char* name)
{
    // A missing attribute leaves the 0, so a sheet without first and last gives just cell 0, and
    // one without width or height gives no cells.
    int value = 0;
    element->QueryIntAttribute(name, &value);
    return math::ClampCoordinate(value);
}

} // namespace

ResourceManager::~ResourceManager()
{
    // Destroying the maps would free their entries, but only clear makes the explicit release call
    // on the effects.
    clear();
}

void ResourceManager::read(const TiXmlElement* resources)
{
    if (resources == nullptr)
        return;
    for (const TiXmlElement* child = resources->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        // Ids are kept apart by kind: a texture and an effect may share one, but Animation and
        // FrameAnimation fill the same map, so the first of either blocks the other. Other tags
        // are passed over.
        const std::string id = Core::ElemStringAttr(child, "id");
        const std::string& kind = child->ValueStr();
        if (kind == "texture")
        {
            if (pictures_.count(id) == 0)
                readTexture(child, id);
        }
        else if (kind == "Effect")
        {
            if (effects_.count(id) == 0)
                readEffect(child, id);
        }
        else if (kind == "Animation")
        {
            if (animations_.count(id) == 0)
                readCellAnimation(child, id);
        }
        else if (kind == "FrameAnimation")
        {
            if (animations_.count(id) == 0)
                readNumberedAnimation(child, id);
        }
    }
}

Render::Texture* ResourceManager::getPicture(const std::string& id) const
{
    auto it = pictures_.find(id);
    return it != pictures_.end() ? it->second->texture() : nullptr;
}

ParticleEffect ResourceManager::getEffect(const std::string& id)
{
    // An id filed here by the lookup counts as held, and read then skips its definition, so ask
    // only after reading.
    return effects_[id];
}

boost::shared_ptr<MoviePlayerAnimationResource> ResourceManager::getAnimation(const std::string& id) const
{
    auto it = animations_.find(id);
    return it != animations_.end() ? it->second : boost::shared_ptr<MoviePlayerAnimationResource>();
}

void ResourceManager::clear()
{
    // Pointers handed out by getPicture are dead from here on, while animations still held
    // elsewhere keep their frames.
    pictures_.clear(); // each resource releases its texture
    for (auto& entry : effects_)
        entry.second.release();
    effects_.clear();
    animations_.clear();
}

void ResourceManager::readTexture(const TiXmlElement* element, const std::string& id)
{
    pictures_[id].reset(new MoviePlayerTextureResource(Core::ElemStringAttr(element, "path")));
}

void ResourceManager::readEffect(const TiXmlElement* element, const std::string& id)
{
    currentParticleGroup = kEffectGroup;
    ParticleEffect effect(kEffectGroup);
    effect.name = kEffectGroup;
    effect.readXml(element, 1);
    effect.upload();
    // The map stores a copy, so the effect is filed only once it is parsed and uploaded.
    effects_.emplace(id, effect);
}

void ResourceManager::readCellAnimation(const TiXmlElement* element, const std::string& id)
{
    const std::string path = Core::ElemStringAttr(element, "path");
    const int width = intAttribute(element, "width");
    const int height = intAttribute(element, "height");
    const int first = intAttribute(element, "first");
    const int last = intAttribute(element, "last");
    boost::shared_ptr<MoviePlayerAnimationResource> resource(new MoviePlayerAnimationResource);
    // Filed before anything can fail: an unreadable sheet leaves the id with an empty frame list
    // rather than none, and later clips do not try it again.
    animations_[id] = resource;
    if (last < first)
        return;

    // The sheet stays in the shared decode buffer until the last cell is
    // copied out: no other decode may come between.
    auto lock = Render::DecodeBuffers::Instance().lock();
    const Render::Image picture = Render::Image::ImageFromFile(path);
    const int pictureWidth = static_cast<int>(picture.width);
    const int pictureHeight = static_cast<int>(picture.height);
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // Cells are cut by copying rows of whole-byte pixels, which compressed data does not have.
    if (picture.compressed != 0 || picture.bytesPerPixel <= 0
        || !Render::DecodeBuffers::fits(picture.width, picture.height, static_cast<std::size_t>(picture.bytesPerPixel)))
    {
        Core::LogError("Movie clip animation \"" + id + "\": cannot cut cells out of " + path);
        return;
    }
    const unsigned char* pixels = Render::DecodeBuffers::Instance().main();
    std::vector<MoviePlayerTextureCutter> cells;
    // A negative first loses its cells below 0: first -2 and last 3 drop 2 and keep cells 0 to 3,
    // so frame 0 shows cell 0.
    const int dropped = std::max(0, -first);
    for (int n = std::max(first, 0); n <= last; ++n)
    {
        IRect rect;
        // Cells run along the rows: once one is past the bottom row, so are
        // all after it.
        if (!MoviePlayerTextureCutter::cellRect(n, pictureWidth, pictureHeight, width, height, rect))
            break;
        cells.emplace_back(pixels, pictureWidth, picture.bytesPerPixel, rect);
    }
    // The count falls short when the sheet ends early: cells 0 to 9 on a sheet of 8 give 8 < 10.
    if (dropped > 0 || static_cast<long long>(cells.size()) + dropped < static_cast<long long>(last) - first + 1)
        Core::LogError("Movie clip animation \"" + id + "\": cells " + std::to_string(first) + " to "
                       + std::to_string(last) + " do not all lie in " + path + "; the missing ones are left out");
    for (const MoviePlayerTextureCutter& cell : cells)
        resource->frames.push_back(cell.makeTexture(picture));
}

void ResourceManager::readNumberedAnimation(const TiXmlElement* element, const std::string& id)
{
    const std::string base = Core::ElemStringAttr(element, "path") + Core::ElemStringAttr(element, "prefix");
    const std::string extension = Core::ElemStringAttr(element, "extension");
    int count = intAttribute(element, "count");
    const int start = intAttribute(element, "start");
    const int step = intAttribute(element, "step");
    boost::shared_ptr<MoviePlayerAnimationResource> resource(new MoviePlayerAnimationResource);
    animations_[id] = resource;
    if (count > kMaxNumberedFrames)
    {
        Core::LogError("Movie clip animation \"" + id + "\": " + std::to_string(count) + " frames are too many; "
                       + std::to_string(kMaxNumberedFrames) + " are read");
        count = kMaxNumberedFrames;
    }
    // Numbers are padded with zeros to the width of start + count: start 1 and count 10 give 11,
    // two digits, so the names run from 01 to 10. A larger step can outgrow that width, and longer
    // numbers stay unpadded.
    const std::size_t padded = (base + std::to_string(static_cast<long long>(start) + count)).size();
    for (int i = 0; i < count; ++i)
    {
        // Computed in 64 bits so that the product cannot overflow.
        const std::string number = std::to_string(static_cast<long long>(start) + static_cast<long long>(i) * step);
        std::string name = base;
        while (name.size() + number.size() < padded)
            name += '0';
        name += number + "." + extension;
        std::unique_ptr<Render::Texture> texture = Render::Texture::TextureFromPath(name, false, 1);
        texture->Upload(true);
        resource->frames.push_back(std::move(texture));
    }
}

} // namespace MoviePlayer
