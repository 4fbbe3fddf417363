#pragma once
// The engine's picture class: one picture file with its device texture, the
// two sizes it is drawn and stored at (bitmap and power-of-two texture), the
// UV scale between them, its hit mask and its draw family. Combined (colour
// plus "!a" alpha picture) and partial (a piece of an atlas) pictures share
// the interface.
#include "Core/XmlUtils.h"
#include "Render/DeviceTexture.h"
#include "Render/Image.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Render {

// Pixel type number of a description's "pixelType" text; unknown texts give 0.
int PixelTypeFromText(const std::string& text);

class Texture : public DeviceTexture {
public:
    Texture();
    // Path and id set to path; loads at once when path is not empty.
    static std::unique_ptr<Texture> TextureFromPath(const std::string& path, bool hitMaskWanted = false,
                                                    int alphaLimit = 1);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual bool IsUvScaled() const;
    virtual void ScaleUv(FPoint& uv) const;
    virtual void ScaleUvQuad(math::Vector3& bl, math::Vector3& br, math::Vector3& tl, math::Vector3& tr,
                             FRect& uv) const;
    virtual void ScaleUvRect(FRect& position, FRect& uv) const;
    virtual void Upload(bool freeImage);
    // Reserved for devices that want extra per-texture settings; nothing calls it.
    virtual void DeviceHook(int, int, int, int, int) {}
    virtual void Bind(int stage, int mode);
    virtual void BindStage0Mode2();
    virtual void Release();
    virtual void Load(const std::string& path);
    virtual void SetImage(const Image& image);
    virtual void LoadImageFile(const std::string& path);

    virtual void DrawMirroredF(const FPoint& p, int kind);
    virtual void DrawAtF(const FPoint& p);
    virtual void DrawFloatRectUV(float x, float y, float width, float height, const FRect& uv);
    virtual void DrawRectUVRect(const IRect& r, const FRect& uv);
    virtual void DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd);
    virtual void DrawMirrored(const IPoint& p, int kind);
    virtual void DrawInRect(const IPoint& offset, const IRect& r);
    virtual void DrawAt(const IPoint& p);
    virtual void Draw(int x, int y);
    virtual void DrawScaledF(const FPoint& p, float sx, float sy);
    virtual void DrawScaled(const IPoint& p, float sx, float sy);

    // (x, y) from the bitmap's lower-left corner, in bitmap pixels.
    virtual bool IsTransparent(int x, int y) const;
    // True where the point (in the picture's own pixels) hits an opaque part.
    bool HitTest(const IPoint& p) const { return !IsTransparent(p.x, p.y); }
    virtual void SetCompress(bool on) { compress_ = on; }
    virtual void SetPixelType(int type) { pixelType_ = type; }

    void ReadDescription(const Core::XmlNode* element);
    IRect GetBitmapRect() const { return IRect(0, 0, bitmapWidth_, bitmapHeight_); }
    IRect GetTextureRect() const { return IRect(0, 0, textureWidth_, textureHeight_); }
    void SetFilter(int value);
    void SetAddressMode(int value);
    int GetAddressMode() const { return addressMode; }
    void SetDeviceRegistered(bool on);
    void RefreshPixels();
    bool NeedsUpload() const { return handle == 0 || !uploaded; }

    // The device's hooks.
    bool loadAndUploadForBind() override;
    const void* uploadPixels() const override;
    Blocks uploadBlocks() const override;
    bool needsUvScale() const override { return IsUvScaled(); }
    void scaleUv(FPoint& uv) const override { ScaleUv(uv); }
    void adjustRectUv(FRect& position, FRect& uv) const override { ScaleUvRect(position, uv); }

    // Read access for the device, tests and the resource manager.
    std::string group;
    std::string path;
    int bitmapWidth() const { return bitmapWidth_; }
    int bitmapHeight() const { return bitmapHeight_; }
    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }
    float uScale() const { return uScale_; }
    float vScale() const { return vScale_; }
    bool registered() const { return registered_; }
    bool compress() const { return compress_; }
    int mipmaps() const { return mipmaps_; }
    int pixelType() const { return pixelType_; }
    int overrideWidth() const { return overrideWidth_; }
    int overrideHeight() const { return overrideHeight_; }
    float prescaleX() const { return prescaleX_; }
    float prescaleY() const { return prescaleY_; }
    bool hitMaskWanted() const { return hitMaskWanted_; }
    int alphaLimit() const { return alphaLimit_; }
    int filterValue() const { return filter ? 1 : 0; }
    const Image& image() const { return image_; }
    Image& image() { return image_; }
    // Set by the device when it cannot make dynamic textures.
    void clearRegisteredFlag() { registered_ = false; }
    // After the device filled the image from a render target: bitmap size
    // from the target's size, texture size from the image.
    void AdoptReadBack(int pictureWidth, int pictureHeight);

protected:
    // Bitmap size from the picture size and the overrides.
    void setBitmapSize(int pictureWidth, int pictureHeight);
    // Texture size and UV scales from the texture size given, then prescale.
    void finishSizes(int texWidth, int texHeight);
    // Mask from the ".alphamap" beside the picture or from the picture's alpha.
    void buildHitMask(Image& maskImage, const std::string& picturePath, bool pictureCompressed);
    bool transparentIn(const Image& maskImage, int x, int y) const;
    // Decodes the file into the image; false (and the image empty) when there
    // is no picture to decode.
    bool loadPicture(const std::string& file);
    // The image becomes a checker of the described size (the description's
    // size, else the picture's as last known, else 64 x 64), with every size
    // set as for a decoded picture; it has no hit mask, so all of it is hit.
    void useStandIn();
    void standInSize(int& w, int& h) const;
    // The file Load reads: the argument, else the path; a texture without a
    // path takes the argument as its path.
    std::string fileToLoad(const std::string& argument);
    // Width, height and texture size from the image as it now stands.
    void sizesFromImage();

    int textureWidth_ = 0, textureHeight_ = 0;
    int bitmapWidth_ = 0, bitmapHeight_ = 0;
    float uScale_ = 1.0f, vScale_ = 1.0f;
    bool uvScaled_ = false;
    bool registered_ = false;
    bool compress_ = false;
    int mipmaps_ = 1;
    int pixelType_ = 0;
    int overrideWidth_ = 0, overrideHeight_ = 0;
    float prescaleX_ = 1.0f, prescaleY_ = 1.0f;
    bool hitMaskWanted_ = false;
    int alphaLimit_ = 1;
    // The picture's size as its information gave it (0 before, or when unknown).
    int describedWidth_ = 0, describedHeight_ = 0;
    // Set once the picture could not be found or decoded, which was logged then.
    bool pictureFailed_ = false;
    Image image_;
    // Pixels widened to four bytes for a device that takes only BGRA.
    mutable std::vector<unsigned char> staging_;
};

// A colour picture with a separate alpha picture ("<name>!a") that carries
// the hit mask.
class CombinedTexture : public Texture {
public:
    ~CombinedTexture() override;
    void Upload(bool) override {}
    void Bind(int stage, int mode) override;
    void BindStage0Mode2() override;
    void Release() override;
    void Load(const std::string& path) override;
    void SetImage(const Image&) override {}
    bool IsTransparent(int x, int y) const override;

    const Image& alphaImage() const { return alphaImage_; }
    // The alpha picture's own device texture; the GL device makes none from
    // a picture of its own, so it stays null and only the mask uses the picture.
    DeviceTexture* alphaTexture = nullptr;

private:
    Image alphaImage_;
};

// A piece of a packed atlas picture, drawn through the atlas's device texture.
class PartialTexture : public Texture {
public:
    // atlasWidth / atlasHeight 0: the numbers are in the atlas's own pixels.
    PartialTexture(Texture* atlas, int x, int y, int width, int height, int offsetX, int offsetY, int fullWidth,
                   int fullHeight, int atlasWidth, int atlasHeight);

    bool IsUvScaled() const override { return true; }
    void ScaleUv(FPoint& uv) const override;
    void ScaleUvQuad(math::Vector3& bl, math::Vector3& br, math::Vector3& tl, math::Vector3& tr,
                     FRect& uv) const override;
    void ScaleUvRect(FRect& position, FRect& uv) const override;
    void Upload(bool) override {}
    void Bind(int stage, int mode) override;
    void BindStage0Mode2() override;
    void Release() override { handle = 0; }
    void Load(const std::string&) override {}
    void SetImage(const Image&) override {}
    void LoadImageFile(const std::string&) override {}

    void DrawMirroredF(const FPoint& p, int kind) override;
    void DrawAtF(const FPoint& p) override;
    void DrawFloatRectUV(float x, float y, float width, float height, const FRect& uv) override;
    void DrawRectUVRect(const IRect& r, const FRect& uv) override;
    void DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd) override;
    void DrawMirrored(const IPoint& p, int kind) override;
    void DrawInRect(const IPoint& offset, const IRect& r) override;
    void DrawAt(const IPoint& p) override;
    void Draw(int x, int y) override;
    void DrawScaledF(const FPoint& p, float sx, float sy) override;
    void DrawScaled(const IPoint& p, float sx, float sy) override;

    bool IsTransparent(int x, int y) const override;
    bool loadAndUploadForBind() override { return true; }

    Texture* atlas() const { return atlas_; }
    int pieceX() const { return x_; }
    int pieceY() const { return y_; }
    int pieceWidth() const { return w_; }
    int pieceHeight() const { return h_; }
    int offsetX() const { return ox_; }
    int offsetY() const { return oy_; }
    int fullWidth() const { return fullW_; }
    int fullHeight() const { return fullH_; }
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }

private:
    void bindUnlessAtlasBound();
    void drawCropped(FRect position, FRect uv, int kind);

    Texture* atlas_;
    int x_, y_, w_, h_, ox_, oy_, fullW_, fullH_, atlasW_, atlasH_;
};

} // namespace Render
