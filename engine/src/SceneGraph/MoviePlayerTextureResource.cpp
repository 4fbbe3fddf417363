/*
 * Loads and uploads a picture on construction and releases its texture on destruction, if there is
 * one.
 */
#include "SceneGraph/MoviePlayerTextureResource.h"

MoviePlayerTextureResource::MoviePlayerTextureResource(const std::string& path)
    : texture_(Render::Texture::TextureFromPath(path, false, 1))
{
    texture_->Upload(true);
}

MoviePlayerTextureResource::~MoviePlayerTextureResource()
{
    if (texture_)
        texture_->Release();
}
