#pragma once
// The texture a playing video is shown in: each decoded YUV 4:2:0 frame is
// converted to BGRA in the shared decode buffer and rewritten into the
// texture in place. Rows stay in the decoder's order (top row first), so
// drawing and UV scaling flip v.
#include "Render/Texture.h"

namespace MM {
struct YuvFrame;
}

namespace Render {

// The process's chroma conversion tables, indexed by a chroma sample.
struct YuvTables
{
    int crToRed[256];
    int crToGreen[256];
    int cbToGreen[256];
    int cbToBlue[256];
};

// ((c - 128) * k + 32768) >> 16, the shift keeping the sign.
int YuvTableEntry(int c, int k);
// Built on first use, once for the whole process.
const YuvTables& GetYuvTables();

class YuvTexture : public Texture
{
public:
    // Offset of the visible picture inside the decoded frame and the
    // picture's size; the texture starts black.
    YuvTexture(int offsetX, int offsetY, int frameWidth, int frameHeight);

    // Converts the frame and replaces the texture's contents with it.
    void UploadFrame(const MM::YuvFrame& frame);
    // The visible picture into (x - offset x, y - offset y, width, height).
    void DrawRect(int x, int y, int width, int height);

    void ScaleUvQuad(math::Vector3& bl, math::Vector3& br, math::Vector3& tl, math::Vector3& tr,
                     FRect& uv) const override;
    void ScaleUvRect(FRect& position, FRect& uv) const override;

    // The device reads the frame's pixels from the shared decode buffer.
    const void* uploadPixels() const override;
    // A lost texture comes back black until the next frame arrives.
    bool loadAndUploadForBind() override;

    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }

private:
    // False (and logged once) when the texture is larger than the decode buffer.
    bool fitsBuffer() const;
    void uploadBlack();

    int offsetX_;
    int offsetY_;
};

} // namespace Render
