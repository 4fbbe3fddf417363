#include "SceneGraph/MoviePlayerResourceManager.h"

namespace MoviePlayer {

ResourceManager::~ResourceManager() { clear(); }
void ResourceManager::read(const TiXmlElement*) {}
Render::Texture* ResourceManager::getPicture(const std::string&) const { return nullptr; }
ParticleEffect ResourceManager::getEffect(const std::string& id) { return effects_[id]; }
boost::shared_ptr<MoviePlayerAnimationResource> ResourceManager::getAnimation(const std::string&) const
{
    return {};
}
void ResourceManager::clear()
{
    pictures_.clear();
    effects_.clear();
    animations_.clear();
}
void ResourceManager::readTexture(const TiXmlElement*, const std::string&) {}
void ResourceManager::readEffect(const TiXmlElement*, const std::string&) {}
void ResourceManager::readCellAnimation(const TiXmlElement*, const std::string&) {}
void ResourceManager::readNumberedAnimation(const TiXmlElement*, const std::string&) {}

} // namespace MoviePlayer
