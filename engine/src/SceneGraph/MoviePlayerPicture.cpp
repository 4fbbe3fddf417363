/*
 * Draws one picture as a clip object. The constructor looks the picture up by id and keeps a bare
 * pointer, so the resources must be read before and stay uncleared while it draws.
 */
#include "SceneGraph/MoviePlayerPicture.h"

#include "Core/XmlUtils.h"
#include "Render/Texture.h"
#include "SceneGraph/MoviePlayerResourceManager.h"

MoviePlayerPicture::MoviePlayerPicture(const TiXmlElement* element, int frameCount,
                                       MoviePlayer::ResourceManager& resources)
    : MoviePlayerStaticObject(element)
{
    texture_ = resources.getPicture(Core::ElemStringAttr(element, "resId"));
    interpolator_.reset(new PictureInterpolator(element, this, frameCount));
}

void MoviePlayerPicture::drawContent()
{
    if (texture_ != nullptr)
        texture_->Draw(0, 0);
}
