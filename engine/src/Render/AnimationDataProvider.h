#pragma once
// Frame sources of streaming animations. A provider reads the frame
// rectangles of one path, trims the margin all frames share into one
// power-of-two box, and writes one frame at a time into the shared decode
// buffer. The sheet provider cuts frames from one picture; the animation
// provider keeps every frame as a colour and an alpha JPEG and decodes only
// the frame asked for. Failures are thrown as std::runtime_error.
#include "Core/XmlUtils.h"
#include "Render/Image.h"
#include "math/IPoint.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidxml.hpp>

namespace Render {

namespace Detail {

class AnimationDataProvider
{
public:
    virtual ~AnimationDataProvider() = default;
    virtual void load() = 0;
    virtual void unload() = 0;
    virtual void decodeFrame(int frame) = 0;
    // Clears the first boxWidth x boxHeight pixels of the decode buffer and
    // puts the frame there at its place in the box, rows bottom-up.
    virtual void copyFrame(int frame) = 0;
    // Whether pixel (x, y) of the frame's box is not fully transparent.
    virtual bool isOpaque(int frame, int x, int y) = 0;

    std::string path;
    float fpsFactor = 1.0f;
    int frameWidth = 0, frameHeight = 0;
    int boxWidth = 0, boxHeight = 0;
    int frameCount = 0;
    IPoint boxOffset;

protected:
    // Turns innerY to count from the bottom, moves every frame by the common
    // margin and sizes the box; frames need width, height, innerX, innerY.
    template <class Frame>
    void placeFrames(std::vector<Frame>& frames);
    // Reads the frames of a "Frames" root: its "frameWidth"/"frameHeight"
    // and "fpsFactor", then every "frame" child through readFrame.
    template <class Frame, class ReadFrame>
    void readIndex(rapidxml::xml_node<char>* root, std::vector<Frame>& frames, ReadFrame readFrame);
    // Sizes the box for trimmed frames spanning width x height whose common
    // margin is (left, bottom); throws unless the box fits into the decode
    // buffer and the margin lies where a frame can be drawn.
    void checkPlacement(long long width, long long height, long long left, long long bottom);

public:
    // Logs a frame that failed to show, once per frame of this provider:
    // every animation of the path draws it again and again.
    void reportFailure(int frame, const std::string& text);

private:
    std::set<int> reportedFrames_;
};

template <class Frame>
void AnimationDataProvider::placeFrames(std::vector<Frame>& frames)
{
    frameCount = int(frames.size());
    boxOffset = IPoint(0, 0);
    boxWidth = boxHeight = 0;
    if (frames.empty())
        return;
    // In 64 bits: the numbers come from a file, and two frames at opposite
    // ends of the int range would make the box size wrap round.
    std::vector<long long> bottoms(frames.size());
    long long minX = LLONG_MAX, minY = LLONG_MAX, maxX = LLONG_MIN, maxY = LLONG_MIN, maxW = 0, maxH = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        bottoms[i] = (long long)frameHeight - f.height - f.innerY;
        minX = std::min<long long>(minX, f.innerX);
        minY = std::min(minY, bottoms[i]);
        maxX = std::max<long long>(maxX, f.innerX);
        maxY = std::max(maxY, bottoms[i]);
        maxW = std::max<long long>(maxW, f.width);
        maxH = std::max<long long>(maxH, f.height);
    }
    checkPlacement(maxW + maxX - minX, maxH + maxY - minY, minX, minY);
    // The checked box holds every frame, so the trimmed numbers fit an int.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].innerX = int(frames[i].innerX - minX);
        frames[i].innerY = int(bottoms[i] - minY);
    }
}

template <class Frame, class ReadFrame>
void AnimationDataProvider::readIndex(rapidxml::xml_node<char>* root, std::vector<Frame>& frames, ReadFrame readFrame)
{
    // "frameWidth" on the root brings both sizes; otherwise the frames give
    // each one until both are known.
    bool widthKnown = Core::HasAttr(root, "frameWidth");
    bool heightKnown = widthKnown;
    if (widthKnown) {
        frameWidth = Core::GetIntAttr(root, "frameWidth");
        frameHeight = Core::GetIntAttr(root, "frameHeight");
    }
    if (Core::HasAttr(root, "fpsFactor")) {
        fpsFactor = Core::GetFloatAttr(root, "fpsFactor");
        // The factor divides the frame time: zero or less would stop time.
        if (!(fpsFactor > 0.0f))
            fpsFactor = 1.0f;
    }
    for (rapidxml::xml_node<char>* e = root->first_node("frame"); e; e = e->next_sibling("frame")) {
        if (!widthKnown && Core::HasAttr(e, "frameWidth")) {
            frameWidth = Core::GetIntAttr(e, "frameWidth");
            widthKnown = true;
        }
        if (!heightKnown && Core::HasAttr(e, "frameHeight")) {
            frameHeight = Core::GetIntAttr(e, "frameHeight");
            heightKnown = true;
        }
        Frame f;
        readFrame(e, f);
        // Negative sizes in a damaged file would turn every copy inside out.
        f.width = std::max(f.width, 0);
        f.height = std::max(f.height, 0);
        frames.push_back(f);
    }
    placeFrames(frames);
}

} // namespace Detail

class SheetDataProvider : public Detail::AnimationDataProvider
{
public:
    struct SheetFrame
    {
        int x = 0, y = 0, width = 0, height = 0;
        int innerX = 0, innerY = 0;
    };

    // Reads path + ".xml" from disk.
    explicit SheetDataProvider(const std::string& path);
    void load() override;
    void unload() override;
    void decodeFrame(int) override {}
    void copyFrame(int frame) override;
    bool isOpaque(int frame, int x, int y) override;

    std::vector<SheetFrame> frames;
    Image sheetImage;
};

class AnimDataProvider : public Detail::AnimationDataProvider
{
public:
    struct AnimFrame
    {
        int width = 0, height = 0;
        int innerX = 0, innerY = 0;
        std::string name;
        std::vector<unsigned char> colourData;
        std::vector<unsigned char> alphaData;
    };

    // Reads path + "_anim/index.xml", else "index.xml" of the zip path + ".anim".
    explicit AnimDataProvider(const std::string& path);
    ~AnimDataProvider() override;
    void load() override;
    void unload() override;
    void decodeFrame(int frame) override;
    void copyFrame(int frame) override;
    bool isOpaque(int frame, int x, int y) override;

    std::vector<AnimFrame> frames;
    int decodedFrame = -1;
    // Set by the first load, also by one that failed (logged once and
    // thrown): until unload the files are not read again.
    bool loaded = false;
    std::vector<unsigned char> pixels;

private:
    bool fromFolder() const;
    // The decompressor and its handlers; made by load.
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

} // namespace Render
