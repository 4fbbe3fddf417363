#pragma once
// One picture of a movie player's resources, owned by the resource manager.
#include <memory>
#include <string>

#include "Render/Texture.h"

class MoviePlayerTextureResource
{
public:
    // Loads the picture file and uploads it, keeping no decoded copy.
    explicit MoviePlayerTextureResource(const std::string& path);
    ~MoviePlayerTextureResource();
    MoviePlayerTextureResource(const MoviePlayerTextureResource&) = delete;
    MoviePlayerTextureResource& operator=(const MoviePlayerTextureResource&) = delete;

    Render::Texture* texture() const { return texture_.get(); }

private:
    std::unique_ptr<Render::Texture> texture_;
};
