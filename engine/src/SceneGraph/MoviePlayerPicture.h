#pragma once
// A clip object that shows one picture of the shared resources.
#include "SceneGraph/MoviePlayerObject.h"

namespace MoviePlayer {
class ResourceManager;
}
namespace Render {
class Texture;
}

class MoviePlayerPicture : public MoviePlayerStaticObject
{
public:
    MoviePlayerPicture(const TiXmlElement* element, int frameCount, MoviePlayer::ResourceManager& resources);

    // Null when the resources hold no picture of the element's "resId".
    Render::Texture* texture() const { return texture_; }

protected:
    void drawContent() override;

private:
    Render::Texture* texture_ = nullptr; // the resource manager's
};
