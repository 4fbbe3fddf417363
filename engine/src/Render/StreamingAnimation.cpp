/*
 * Plays animations whose frames are decoded as they are drawn. Each animation keeps its own frame
 * number, direction and timer, but shares the frame provider with others of the same path and the
 * texture with others of the same box size. Update() moves the frame number and marks the picture
 * dirty; Draw() then decodes if needed, fills the shared texture and draws it at once. Because the
 * texture is shared, its content can be relied on only between the fill and the draw that follows
 * it.
 */
#include "Render/StreamingAnimation.h"

#include "Core/Log.h"
#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/FramePlayback.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/IRect.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

namespace Render {

namespace {

bool boolText(const std::string& text) { return text == "true" || text == "1"; }

std::map<std::string, std::weak_ptr<Detail::AnimationDataProvider>>& providers()
{
    // Weak pointers let a provider go with its last user; a dead entry is replaced at the next
    // request for its path.
    static std::map<std::string, std::weak_ptr<Detail::AnimationDataProvider>> cache;
    return cache;
}

std::map<std::pair<int, int>, std::shared_ptr<Texture>>& frameTextures()
{
    // Strong pointers, unlike the providers: one texture for each box size stays until the program
    // ends.
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> cache;
    return cache;
}

} // namespace

std::shared_ptr<Detail::AnimationDataProvider> StreamingProviderFor(const std::string& path)
{
    auto& cache = providers();
    auto it = cache.find(path);
    if (it != cache.end())
        if (std::shared_ptr<Detail::AnimationDataProvider> live = it->second.lock())
            return live;
    std::shared_ptr<Detail::AnimationDataProvider> made;
    // For "fx/star" the order is "fx/star_anim/index.xml" or "fx/star.anim", then "fx/star.xml".
    // When none exists nothing is cached, so a later call looks again.
    if (FileExists(path + "_anim/index.xml") || FileExistsOnDisk(path + ".anim"))
        made = std::make_shared<AnimDataProvider>(path);
    else if (FileExistsOnDisk(path + ".xml"))
        made = std::make_shared<SheetDataProvider>(path);
    if (made)
        cache[path] = made;
    return made;
}

std::shared_ptr<Texture> StreamingFrameTexture(int boxWidth, int boxHeight)
{
    auto& cache = frameTextures();
    // The reference stays valid because a std::map does not move its elements; assigning to it
    // below fills the cache.
    std::shared_ptr<Texture>& texture = cache[std::make_pair(boxWidth, boxHeight)];
    if (texture)
        return texture;
    texture = std::make_shared<Texture>();
    texture->id = texture->path = "streaming frame " + std::to_string(boxWidth) + "x" + std::to_string(boxHeight);
    Image blank;
    blank.width = unsigned(boxWidth);
    blank.height = unsigned(boxHeight);
    blank.bytesPerPixel = 4;
    blank.format = kFormat8888;
    blank.hasAlpha = true;
    // Converting the width first makes the product size_t arithmetic, which a large box cannot
    // overflow as int. A 128x64 box takes 32768 bytes.
    blank.pixels.assign(std::size_t(boxWidth) * boxHeight * 4, 0);
    texture->SetImage(blank);
    texture->SetDeviceRegistered(true);
    // Uploaded transparent once; afterwards its pixels come from the decode
    // buffer at every refill.
    texture->Upload(true);
    return texture;
}

StreamingAnimation::StreamingAnimation(const Core::XmlNode* element)
{
    id = Core::GetStringAttr(element, "id");
    path = Core::GetStringAttr(element, "path");
    provider = StreamingProviderFor(path);
    if (!provider)
        throw std::runtime_error("no animation frames for " + path);
    frameWidth = provider->frameWidth;
    frameHeight = provider->frameHeight;
    boxWidth = provider->boxWidth;
    boxHeight = provider->boxHeight;
    frameCount = provider->frameCount;
    boxOffset = provider->boxOffset;
    fpsFactor = provider->fpsFactor;
    firstFrame = 0;
    lastFrame = frameCount - 1;
    frameTexture = StreamingFrameTexture(boxWidth, boxHeight);
    // Comes last because reading the children needs frameCount for the range checks and fpsFactor
    // for the frame time.
    readElement(element);
}

StreamingAnimation::~StreamingAnimation() = default;

void StreamingAnimation::readElement(const Core::XmlNode* element)
{
    // Without "playback" the animation loops at 24 frames a second, whether
    // or not other children narrow its frames.
    bool sawPlayback = false;
    for (const Core::XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name(child->name(), child->name_size());
        if (name == "playback") {
            sawPlayback = true;
            playing = boolText(Core::GetStringAttrOr(child, "play", "true"));
            // Bit 1 plays backward, bit 2 is ping-pong and bit 4 loops. A playback element without
            // these attributes gives 4; forward="false" with pingpong="true" gives 1 + 2 + 4 = 7.
            int mode = 0;
            if (Core::HasAttr(child, "forward") && !boolText(Core::GetStringAttr(child, "forward")))
                mode |= 1;
            if (boolText(Core::GetStringAttr(child, "pingpong")))
                mode |= 2;
            if (boolText(Core::GetStringAttrOr(child, "loop", "true")))
                mode |= 4;
            playbackMode = mode;
            float fps = 24.0f;
            Core::ReadXmlAttribute(child, "fps", fps);
            // A zero or negative rate would make the update loop endless.
            if (!(fps > 0.0f))
                fps = 24.0f;
            // With fps 12 and an fpsFactor of 2, a frame lasts 1/24 of a second.
            frameTime = (1.0f / fps) / fpsFactor;
        } else if (name == "frames") {
            int n = 0;
            if (Core::ReadXmlAttribute(child, "first", n))
                setFirst(n);
            if (Core::ReadXmlAttribute(child, "last", n))
                setLast(n);
        }
    }
    if (!sawPlayback) {
        playbackMode |= 4;
        frameTime = (1.0f / 24.0f) / fpsFactor;
    }
    // The start frame is chosen after the loop, so "playback" and "frames" may come in either
    // order.
    if (playbackMode & 1) {
        direction = -1;
        SetFrame(lastFrame);
    } else {
        direction = 1;
        SetFrame(firstFrame);
    }
}

StreamingAnimation* StreamingAnimation::Clone() const
{
    // The copy shares the frame texture and carries over the playback state; from then on each
    // advances by itself. The caller owns it.
    return new StreamingAnimation(*this);
}

void StreamingAnimation::load()
{
    if (provider)
        provider->load();
}

void StreamingAnimation::unload()
{
    if (provider)
        provider->unload();
}

void StreamingAnimation::setFirst(int n)
{
    // A value out of range is not clamped to the nearest frame but dropped for the default: with
    // 10 frames, 12 gives 0, and setLast(12) gives 9.
    firstFrame = (n < 0 || n > frameCount - 1) ? 0 : n;
}

void StreamingAnimation::setLast(int n)
{
    lastFrame = (n < 0 || n > frameCount - 1) ? frameCount - 1 : n;
}

void StreamingAnimation::SetFrame(int n)
{
    // Frame numbers wrap by lastFrame + 1, and a remainder below firstFrame is shifted up by it.
    // With frames 0 to 5, 6 becomes 0 and -1 becomes 5; with frames 2 to 5, 6 becomes 2. An
    // animation without frames has a span of 0 and returns before the division.
    const int span = lastFrame + 1;
    if (span <= 0)
        return;
    int r = n % span;
    if (r < firstFrame) {
        r += firstFrame;
        if (r < 0)
            r = n % span + span;
    }
    // Setting the frame already shown does not mark it dirty, which spares a decode.
    if (r != currentFrame) {
        currentFrame = r;
        dirty = true;
    }
}

void StreamingAnimation::SetPlayback(int mode)
{
    playbackMode = mode;
    if (mode & 1) {
        direction = -1;
        SetFrame(lastFrame);
    } else {
        direction = 1;
        SetFrame(firstFrame);
    }
}

void StreamingAnimation::Play(bool on)
{
    playing = on;
    // -1 marks a fresh start: the next Update() sets the timer to 0 instead of adding its dt, so
    // time spent before that update does not count.
    timer = -1.0f;
    if (playbackMode & 1) {
        direction = -1;
        SetFrame(lastFrame - 1);
    } else {
        direction = 1;
        // SetFrame lifts 0 to firstFrame when the range starts later.
        SetFrame(0);
    }
}

void StreamingAnimation::Update(float dt)
{
    if (!playing)
        return;
    // Cleared only by updates that run; once playing is off, the early return above leaves the
    // flag as it was.
    cycleEnded = false;
    timer = timer == -1.0f ? 0.0f : timer + dt;
    if (!(frameTime > 0.0f))
        return;
    // The state number joins frame and direction: with lastFrame 5 there are 12 states, and frame
    // 3 is 7 going forward and 6 going backward. The lambdas read the members afresh, since each
    // step may change the frame, the direction or playing.
    AdvancePlayback(
        timer, frameTime, 2 * (std::max(lastFrame, 0) + 1), [this] { stepFrame(); },
        [this] { return 2LL * currentFrame + (direction > 0); }, [this] { return playing; });
}

void StreamingAnimation::stepFrame()
{
    // The new frame goes through SetFrame so that it wraps and marks the picture dirty.
    StepPlaybackFrame(playbackMode, firstFrame, lastFrame, currentFrame, direction, playing, cycleEnded,
                      [this](int n) { SetFrame(n); });
}

bool StreamingAnimation::bindFrame(int stage)
{
    if (!frameTexture || !provider)
        return false;
    try {
        // Held through decode, copy and refresh, because the decode buffers are shared and another
        // user could overwrite them between the steps.
        auto lock = DecodeBuffers::Instance().lock();
        if (dirty)
            provider->decodeFrame(currentFrame);
        // Copied even when the frame has not changed, since another animation of the same box size
        // may have filled the shared texture since the last draw.
        provider->copyFrame(currentFrame);
        frameTexture->RefreshPixels();
        // Cleared only after every step has succeeded, so a frame that failed while dirty is
        // decoded again at the next draw.
        dirty = false;
    } catch (const std::exception& e) {
        // The draw goes on without this frame; the next draw tries again.
        provider->reportFailure(currentFrame, "Streaming animation " + id + " frame " +
                                                  std::to_string(currentFrame) + ": " + e.what());
        return false;
    }
    frameTexture->Bind(stage, 0);
    return true;
}

void StreamingAnimation::Draw()
{
    if (!bindFrame(0))
        return;
    if (mirrored)
        DrawRectUV(IRect(position.x + frameWidth - boxOffset.x - boxWidth, position.y + boxOffset.y, boxWidth,
                         boxHeight),
                   1.0f, 0.0f, 0.0f, 1.0f);
    else
        DrawRectUV(IRect(position.x + boxOffset.x, position.y + boxOffset.y, boxWidth, boxHeight), 0.0f, 1.0f,
                   0.0f, 1.0f);
}

} // namespace Render
