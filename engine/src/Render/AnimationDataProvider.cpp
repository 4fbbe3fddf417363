/*
 * Turns the frame rectangles of an XML index into one box and copies pixels of the sheet picture
 * into the shared decode buffer. The sheet constructor reads only the index; the picture is read
 * by load, which copyFrame and isOpaque call themselves, so it appears on first use and again
 * after unload. The index counts y from the top, while picture and box rows count from the bottom,
 * so both methods derive the source row from the picture height. By then placeFrames has already
 * turned innerY to count from the bottom.
 */
#include "Render/AnimationDataProvider.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "math/MathUtils.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Render {

namespace Detail {

void AnimationDataProvider::checkPlacement(long long width, long long height, long long left, long long bottom)
{
    const long long limit = math::kMaxCoordinate;
    auto outside = [limit](long long v) { return v < -limit || v > limit; };
    if (outside(frameWidth) || outside(frameHeight) || outside(left) || outside(bottom))
        throw std::runtime_error("animation frames of " + path + " lie outside any drawable frame");
    // 2^30 is the largest power of two an int holds, so this test must come before the narrowing
    // and rounding in the same condition. A span of 100 x 60 gives a box of 128 x 64.
    if (width > (1 << 30) || height > (1 << 30)
        || !DecodeBuffers::fits(std::size_t(math::NextPowerOfTwo(int(width))),
                                std::size_t(math::NextPowerOfTwo(int(height))), 4))
        throw std::runtime_error("animation frames of " + path + " do not fit the decode buffer");
    boxWidth = math::NextPowerOfTwo(int(width));
    boxHeight = math::NextPowerOfTwo(int(height));
    boxOffset = IPoint(int(left), int(bottom));
}

void AnimationDataProvider::reportFailure(int frame, const std::string& text)
{
    if (reportedFrames_.insert(frame).second)
        Core::globalLog.Error(text);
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
        std::string problem;
        if (!Core::ParseXml(doc, reinterpret_cast<char*>(text.get()), name, problem))
            throw std::runtime_error(problem);
        rapidxml::xml_node<char>* root = doc.first_node();
        // Another root is not an error: the provider stays without frames, with frameCount 0, and
        // copyFrame and isOpaque return at their range checks.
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
        // The parser's own text with its place in the file, passed on to the caller.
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
    // Four bytes per pixel are required because copyFrame copies in steps of four and isOpaque
    // reads the fourth byte as alpha.
    if (image.width == 0 || image.height == 0 || image.bytesPerPixel != 4)
        throw std::runtime_error("cannot load sheet picture " + path + ".png");
    image.TakeFrameBuffer();
    // Stored only after the checks, so a failed load leaves sheetImage empty and the next call
    // tries again.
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
    // Called before the lock below, since load takes the same lock for its own decoding.
    load();
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* box = DecodeBuffers::Instance().main();
    std::memset(box, 0, std::size_t(boxWidth) * boxHeight * 4);
    const SheetFrame& f = frames[std::size_t(frame)];
    const long long pictureW = sheetImage.width, pictureH = sheetImage.height;
    // Only the part of the rectangle that lies on both the picture and the
    // box is copied, found in 64 bits before any row is touched: a frames
    // file may not match its picture, and its numbers may be anything.
    const long long firstRow = pictureH - f.y - f.height;
    // Each bound is an offset inside the rectangle. With a picture 100 high, y 10 and height 20,
    // firstRow is 70 and picture rows 70 to 89 are copied; an x of -3 makes x0 3.
    const long long row0 = std::max({0LL, -firstRow, -(long long)f.innerY});
    const long long row1 = std::min({(long long)f.height, pictureH - firstRow, (long long)boxHeight - f.innerY});
    const long long x0 = std::max({0LL, -(long long)f.x, -(long long)f.innerX});
    const long long x1 = std::min({(long long)f.width, pictureW - f.x, (long long)boxWidth - f.innerX});
    // A negative width would become a huge size_t in memcpy. Rows need no such test, as their loop
    // simply does not run.
    if (x1 <= x0)
        return;
    for (long long row = row0; row < row1; ++row) {
        const long long sy = firstRow + row, dy = f.innerY + row;
        std::memcpy(box + std::size_t((dy * boxWidth + f.innerX + x0) * 4),
                    sheetImage.pixels.data() + std::size_t((sy * pictureW + f.x + x0) * 4), std::size_t(x1 - x0) * 4);
    }
}

bool SheetDataProvider::isOpaque(int frame, int x, int y)
{
    if (frame < 0 || frame >= int(frames.size()))
        return false;
    const SheetFrame& f = frames[std::size_t(frame)];
    // Tested before load, so a point in the trimmed margin never causes the picture to be read.
    if (x < f.innerX || x >= f.innerX + f.width || y < f.innerY || y >= f.innerY + f.height)
        return false;
    try {
        load();
    } catch (const std::exception& e) {
        // Without its picture the sheet has nothing to hit.
        reportFailure(frame, e.what());
        return false;
    }
    // With a picture 100 high, y 10, height 20 and innerY 5, box row 7 is picture row 70 + 2 = 72.
    const long long row = (long long)sheetImage.height - f.y - f.height + (y - f.innerY);
    const long long column = (long long)f.x + (x - f.innerX);
    if (row < 0 || row >= (long long)sheetImage.height || column < 0 || column >= (long long)sheetImage.width)
        return false;
    return sheetImage.pixels[std::size_t((row * sheetImage.width + column) * 4 + 3)] != 0;
}

} // namespace Render
