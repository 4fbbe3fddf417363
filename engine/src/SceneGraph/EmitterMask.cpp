/*
 * Turns the alpha channel of a picture into random points that favour opaque areas. build() sorts
 * the accepted pixels into levels by rounded alpha, then turns each level's value into a weight,
 * alpha times number of points. randomPoint() draws a level by weight and then a point evenly
 * within it, so it needs a finished build; with no levels it returns the origin.
 */
#include "SceneGraph/EmitterMask.h"

#include "Core/Log.h"
#include "Render/DecodeBuffers.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace SceneGraph {

namespace {

// The result is below 1 as long as math::Rand() stays below 32768.
float drawUnit()
{
    return static_cast<float>(math::Rand()) / 32768.0f;
}

} // namespace

// Rounds alpha up to the next of levelCount steps. With 4 levels the steps are 63, 127, 191 and
// 255, so 63 stays 63 and 64 becomes 127. A levelCount of zero or less skips the loop and gives
// 255.
int EmitterMask::quantiseAlpha(int alpha) const
{
    const int count = levelCount;
    for (int i = 1; i <= count; ++i)
    {
        const int step = i * 255 / count;
        if (step >= alpha)
            return step;
    }
    return 255;
}

// Finds or inserts a level, keeping the list in ascending order. Comparing floats exactly works
// because the values are whole numbers from quantiseAlpha. The reference holds only until the next
// insertion.
EmitterMaskLevel& EmitterMask::levelFor(float value)
{
    for (auto it = levels.begin(); it != levels.end(); ++it)
    {
        if (it->value == value)
            return *it;
        if (it->value > value)
        {
            EmitterMaskLevel level;
            level.value = value;
            return *levels.insert(it, level);
        }
    }
    levels.push_back(EmitterMaskLevel());
    levels.back().value = value;
    return levels.back();
}

void EmitterMask::clear()
{
    levels.clear();
    totalWeight = 0.0f;
}

void EmitterMask::build(const unsigned char* pixels, int textureWidth, int textureHeight, int pictureWidth,
                        int pictureHeight)
{
    clear();
    if (pixels == nullptr || textureWidth <= 0 || textureHeight <= 0)
        return;
    const int halfWidth = pictureWidth / 2;
    const int halfHeight = pictureHeight / 2;
    for (int y = 0; y < textureHeight; ++y)
    {
        const unsigned char* row = pixels + static_cast<std::size_t>(y) * textureWidth * 4;
        for (int x = 0; x < textureWidth; ++x)
        {
            const int alpha = row[x * 4 + 3];
            // The texture may be larger than the picture, and pixels beyond the picture are left
            // out.
            if (alpha < alphaMin || alpha > alphaMax || x >= pictureWidth || y >= pictureHeight)
                continue;
            EmitterMaskPoint point;
            // Points are relative to the picture's centre: at a width of 64, x runs from -32 to
            // 31.
            point.x = static_cast<int16_t>(x - halfWidth);
            point.y = static_cast<int16_t>(y - halfHeight);
            levelFor(static_cast<float>(quantiseAlpha(alpha))).points.push_back(point);
        }
    }
    totalWeight = 0.0f;
    for (EmitterMaskLevel& level : levels)
    {
        // From here on value is a weight and no longer an alpha, so levelFor must not be used
        // until the next clear(). Ten points at 255 weigh 2550, ten at 127 weigh 1270.
        level.value *= static_cast<float>(level.points.size());
        totalWeight += level.value;
    }
}

void EmitterMask::build(const Render::Texture& picture)
{
    const int width = picture.textureWidth();
    const int height = picture.textureHeight();
    const Render::Image& image = picture.image();
    if (image.compressed != 0 || image.bytesPerPixel != 4 || width <= 0 || height <= 0)
    {
        clear();
        Core::LogError("EmitterMask", "no four-byte pixels in mask picture \"" + picture.path + "\"");
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (!image.pixels.empty())
    {
        // The inner build() trusts the dimensions and does not know the length of the data, so it
        // is checked here.
        if (image.pixels.size() < bytes)
        {
            clear();
            Core::LogError("EmitterMask", "short pixel data in mask picture \"" + picture.path + "\"");
            return;
        }
        build(image.pixels.data(), width, height, picture.bitmapWidth(), picture.bitmapHeight());
        return;
    }
    if (!Render::DecodeBuffers::fits(static_cast<std::size_t>(width), static_cast<std::size_t>(height), 4))
    {
        clear();
        Core::LogError("EmitterMask", "mask picture \"" + picture.path + "\" is too large");
        return;
    }
    // Without pixels of its own the image is read from the shared decode buffer, and the lock must
    // be held until build() has finished reading.
    auto lock = Render::DecodeBuffers::Instance().lock();
    build(Render::DecodeBuffers::Instance().main(), width, height, picture.bitmapWidth(), picture.bitmapHeight());
}

FPoint EmitterMask::randomPoint(float scale) const
{
    if (levels.empty())
        return FPoint(0.0f, 0.0f);
    // With weights 100 and 300, a draw of 0.5 gives 200; that exceeds 100, so 100 is taken off and
    // the second level is chosen.
    float a = drawUnit() * totalWeight;
    std::size_t index = 0;
    // The last level takes whatever rounding leaves over.
    while (index + 1 < levels.size() && levels[index].value < a)
    {
        a -= levels[index].value;
        ++index;
    }
    const EmitterMaskLevel& level = levels[index];
    if (level.points.empty())
        return FPoint(0.0f, 0.0f);
    std::size_t pick = static_cast<std::size_t>(drawUnit() * static_cast<float>(level.points.size()));
    // Keeps the index in range should the product round up to the number of points.
    if (pick >= level.points.size())
        pick = level.points.size() - 1;
    const EmitterMaskPoint& point = level.points[pick];
    // The extra draw spreads points across the pixel before scaling: x = -32 with a draw of 0.25,
    // scale 2 and scaleX 1 gives -63.5.
    const float x = (drawUnit() + point.x) * scale * scaleX;
    const float y = (drawUnit() + point.y) * scale * scaleY;
    return FPoint(x, y);
}

} // namespace SceneGraph
