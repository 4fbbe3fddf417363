#include "Render/AnimationDataProvider.h"

#include "Core/Log.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"

#include <rapidxml.hpp>

#include <cstring>
#include <stdexcept>

namespace Render {

namespace Detail {

int NextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

void AnimationDataProvider::checkBoxFits() const
{
    if (!DecodeBuffers::fits(std::size_t(boxWidth), std::size_t(boxHeight), 4))
        throw std::runtime_error("animation frames of " + path + " do not fit the decode buffer");
}

} // namespace Detail

SheetDataProvider::SheetDataProvider(const std::string& p)
{
    path = p;
    const std::string name = path + ".xml";
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = ReadWholeFile(name, size, 1);
    if (!text)
        throw std::runtime_error("cannot open file " + name);
    try {
        rapidxml::xml_document<char> doc;
        doc.parse<0>(reinterpret_cast<char*>(text.get()));
        rapidxml::xml_node<char>* root = doc.first_node();
        if (!root || std::strcmp(root->name(), "Frames") != 0)
            return;
        readIndex(root, frames, [](rapidxml::xml_node<char>* e, SheetFrame& f) {
            f.x = Core::GetIntAttr(e, "x");
            f.y = Core::GetIntAttr(e, "y");
            f.width = Core::GetIntAttr(e, "width");
            f.height = Core::GetIntAttr(e, "height");
            f.innerX = Core::GetIntAttr(e, "innerX");
            f.innerY = Core::GetIntAttr(e, "innerY");
        });
    } catch (const std::exception& e) {
        // The parser's own text, passed on unchanged to the caller.
        Core::globalLog.Error(e.what());
        throw;
    }
}

void SheetDataProvider::load()
{
    if (!sheetImage.pixels.empty())
        return;
    auto lock = DecodeBuffers::Instance().lock();
    Image image;
    image.Load(path + ".png");
    if (image.width == 0 || image.height == 0 || image.bytesPerPixel != 4)
        throw std::runtime_error("cannot load sheet picture " + path + ".png");
    image.TakeFrameBuffer();
    sheetImage = std::move(image);
}

void SheetDataProvider::unload()
{
    sheetImage = Image();
}

void SheetDataProvider::copyFrame(int frame)
{
    if (frame < 0 || frame >= int(frames.size()))
        return;
    load();
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* box = DecodeBuffers::Instance().main();
    std::memset(box, 0, std::size_t(boxWidth) * boxHeight * 4);
    const SheetFrame& f = frames[std::size_t(frame)];
    const int pictureW = int(sheetImage.width), pictureH = int(sheetImage.height);
    const int firstRow = pictureH - f.y - f.height;
    // Only the part of the rectangle that lies on both the picture and the
    // box is copied: a frames file may not match its picture.
    for (int row = 0; row < f.height; ++row) {
        const int sy = firstRow + row, dy = f.innerY + row;
        if (sy < 0 || sy >= pictureH || dy < 0 || dy >= boxHeight)
            continue;
        int x0 = 0, x1 = f.width;
        x0 = std::max(x0, std::max(-f.x, -f.innerX));
        x1 = std::min(x1, std::min(pictureW - f.x, boxWidth - f.innerX));
        if (x1 <= x0)
            continue;
        std::memcpy(box + (std::size_t(dy) * boxWidth + std::size_t(f.innerX + x0)) * 4,
                    sheetImage.pixels.data() + (std::size_t(sy) * pictureW + std::size_t(f.x + x0)) * 4,
                    std::size_t(x1 - x0) * 4);
    }
}

bool SheetDataProvider::isOpaque(int frame, int x, int y)
{
    if (frame < 0 || frame >= int(frames.size()))
        return false;
    const SheetFrame& f = frames[std::size_t(frame)];
    if (x < f.innerX || x >= f.innerX + f.width || y < f.innerY || y >= f.innerY + f.height)
        return false;
    load();
    const int row = int(sheetImage.height) - f.y - f.height + (y - f.innerY);
    const int column = f.x + (x - f.innerX);
    if (row < 0 || row >= int(sheetImage.height) || column < 0 || column >= int(sheetImage.width))
        return false;
    return sheetImage.pixels[(std::size_t(row) * sheetImage.width + std::size_t(column)) * 4 + 3] != 0;
}

} // namespace Render
