#include "SceneGraph/MoviePlayerPicture.h"

#include <tinyxml.h>

#include "Render/Texture.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

MoviePlayerPicture::MoviePlayerPicture(const TiXmlElement* element, int frameCount,
                                       MoviePlayer::ResourceManager& resources)
    : MoviePlayerStaticObject(element)
{
    const char* resId = element != nullptr ? element->Attribute("resId") : nullptr;
    texture_ = resources.getPicture(resId != nullptr ? resId : "");
    interpolator_.reset(new PictureInterpolator(element, this, frameCount));
}

void MoviePlayerPicture::drawContent()
{
    if (texture_ != nullptr)
        texture_->Draw(0, 0);
}
