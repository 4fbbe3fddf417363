#include "SceneGraph/MovieClip.h"

#include "SceneGraph/MoviePlayerObject.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

MovieClip::MovieClip(boost::shared_ptr<MoviePlayer::ResourceManager> resources) : resources_(std::move(resources)) {}

MovieClip::~MovieClip() = default;

bool MovieClip::loadFile(const std::string&) { return false; }
void MovieClip::load(const TiXmlElement*) {}
void MovieClip::update(float) {}
void MovieClip::draw(int, float) {}
void MovieClip::restart() {}
void MovieClip::stop() {}
void MovieClip::release() {}
void MovieClip::setOffset(const IPoint& p)
{
    originX_ = -p.x;
    originY_ = -p.y;
}
FPoint MovieClip::objectPosition(const std::string&) const { return FPoint(); }
void MovieClip::clear() {}
void MovieClip::readInfo(const TiXmlElement*) {}
void MovieClip::readObjects(const TiXmlElement*) {}
void MovieClip::runBoundLua(const std::string&) {}
