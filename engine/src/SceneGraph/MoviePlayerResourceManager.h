#pragma once
// The pictures, particle effects and frame animations that the clips of one
// movie player share by id. The first definition of an id wins: a clip that
// defines an id already held reuses what an earlier clip read.
#include <map>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "SceneGraph/MoviePlayerAnimationResource.h"
#include "SceneGraph/MoviePlayerTextureResource.h"
#include "SceneGraph/ParticleEffect.h"

class TiXmlElement;

namespace Render {
class Texture;
}

namespace MoviePlayer {

class ResourceManager
{
public:
    ResourceManager() = default;
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Adds the resources of a clip's "Resources" element; null adds nothing.
    void read(const TiXmlElement* resources);

    // The picture of an id, or null; the manager keeps it.
    Render::Texture* getPicture(const std::string& id) const;
    // A copy of the effect of an id; an unknown id files an empty effect
    // under it and copies that.
    ParticleEffect getEffect(const std::string& id);
    // The frames of an id, or null.
    boost::shared_ptr<MoviePlayerAnimationResource> getAnimation(const std::string& id) const;

    // Releases and deletes the pictures, releases the effects' device
    // resources and empties the maps; frames go with their last holder.
    void clear();
    // The movie player's name for clear.
    void releaseAll() { clear(); }

    bool hasPicture(const std::string& id) const { return pictures_.count(id) != 0; }
    bool hasEffect(const std::string& id) const { return effects_.count(id) != 0; }
    bool hasAnimation(const std::string& id) const { return animations_.count(id) != 0; }
    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t effectCount() const { return effects_.size(); }
    std::size_t animationCount() const { return animations_.size(); }

private:
    void readTexture(const TiXmlElement* element, const std::string& id);
    void readEffect(const TiXmlElement* element, const std::string& id);
    void readCellAnimation(const TiXmlElement* element, const std::string& id);
    void readNumberedAnimation(const TiXmlElement* element, const std::string& id);

    std::map<std::string, std::unique_ptr<MoviePlayerTextureResource>> pictures_;
    std::map<std::string, ParticleEffect> effects_;
    std::map<std::string, boost::shared_ptr<MoviePlayerAnimationResource>> animations_;
};

} // namespace MoviePlayer
