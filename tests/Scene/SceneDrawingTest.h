#pragma once
// The drawing tests of scene objects: the shared headless device, cleared to
// black for every test, and pictures of one colour filed under an id.
#include "SceneTestSupport.h"

#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

class SceneDrawingTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
    }

    // An opaque white w x h picture filed under the id.
    static Render::Texture* White(const std::string& id, int w, int h) { return Solid(id, w, h, 0xFFFFFFFFu); }
    // A w x h picture of the one colour filed under the id.
    static Render::Texture* Solid(const std::string& id, int w, int h, uint32_t argb)
    {
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        if (textures.Contains(id))
            return textures.Get(id);
        const std::string path = WritePicture(*dev, folder().file(id + ".png"), w, h,
                                              [argb](int, int) { return argb; });
        Render::Texture* picture = Render::Texture::TextureFromPath(path, true).release();
        picture->Upload(true);
        textures.Add(id, picture, path, "SceneTest");
        return picture;
    }
    static TempFolder& folder()
    {
        static TempFolder* kept = new TempFolder;
        return *kept;
    }

    // Grey level at (x, y) after drawing on a black screen.
    static int grey(int x, int y) { return pixel(x, y).r; }
};
