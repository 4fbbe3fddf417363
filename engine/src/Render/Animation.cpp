/*
 * Plays a run of frames that come from one of three sources: cells of a single texture, separate
 * PNG files, or the frames of a sheet described by an XML file. LoadXml picks the source and the
 * frame range, Update turns elapsed time into frame steps, and Draw paints the current frame,
 * blended with the next one when cross-fading is on. SetFrame wraps an index into
 * firstFrame..lastFrame and stores the UV cells or sheet frames that Draw reads later. It finds
 * the next frame through direction, so direction has to be set before SetFrame is called.
 */
#include "Render/Animation.h"

#include "Core/FileSearch.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TextFunctions.h"
#include "Render/FileAccess.h"
#include "Render/ImageLoader.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Render/TextureSheet.h"
#include "Render/FramePlayback.h"
#include "math/IRect.h"
#include "math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Render {

namespace {

const int kMaxSheetFrames = 1 << 16;

// Only the exact texts "true" and "1" count as true; "True", "yes" and an empty text are false.
bool boolText(const std::string& text) { return text == "true" || text == "1"; }

} // namespace

Animation::Animation() = default;

Animation::Animation(const Core::XmlNode* element)
{
    LoadXml(element);
}

Animation::~Animation() = default;

// The object is allocated with new and no pointer to it is kept here, so the caller owns it. The
// same holds for Clone.
Animation* Animation::CreateFromXml(const Core::XmlNode* element)
{
    return new Animation(element);
}

// A clone plays on its own: it starts playing forwards at the source's frame,
// wherever the source is in its cycle.
Animation::Animation(const Animation& other)
    : sheetPicture(other.sheetPicture), framePictures(other.framePictures), sheet(other.sheet),
      frameWidth(other.frameWidth), frameHeight(other.frameHeight), frameCount(other.frameCount),
      firstFrame(other.firstFrame), lastFrame(other.lastFrame), frameDuration(other.frameDuration),
      frameUvWidth(other.frameUvWidth), frameUvHeight(other.frameUvHeight), playbackFlags(other.playbackFlags),
      id(other.id), mirrored(other.mirrored), crossFadeMode(other.crossFadeMode)
{
    // Differs from every frame, so the cell and the sheet frames are computed.
    currentFrame = other.currentFrame - 1;
    SetFrame(other.currentFrame);
    // SetFrame wraps, so it lands elsewhere when the source's frame lies outside its own range,
    // for example after SetFirstFrame narrowed it: with range 2..5 and source frame 0 it gives 4.
    // It changes nothing when the range is empty. In both cases the source's frame and stored
    // cells are taken over as they are.
    if (currentFrame != other.currentFrame) {
        currentFrame = other.currentFrame;
        currentUv = other.currentUv;
        nextUv = other.nextUv;
        currentSheetFrame = other.currentSheetFrame;
        nextSheetFrame = other.nextSheetFrame;
    }
}

Animation* Animation::Clone() const
{
    return new Animation(*this);
}

// The order of the tests matches Draw: sheet texture first, then file pictures, then the sheet
// frame. The result can be null, so callers have to test it.
Texture* Animation::currentPicture() const
{
    if (sheetPicture)
        return sheetPicture;
    if (!framePictures.empty()) {
        if (currentFrame >= 0 && currentFrame < int(framePictures.size()))
            return framePictures[std::size_t(currentFrame)];
        return nullptr;
    }
    return currentSheetFrame;
}

// The coordinates go to the picture unchanged, with no allowance for position, cell or mirroring.
// With no picture the answer is false, that is, not transparent.
bool Animation::IsTransparent(int x, int y) const
{
    Texture* picture = currentPicture();
    return picture ? picture->IsTransparent(x, y) : false;
}

bool Animation::IsUvScaled() const
{
    Texture* picture = currentPicture();
    return picture ? picture->IsUvScaled() : false;
}

void Animation::ScaleUvRect(FRect& position, FRect& uv) const
{
    if (Texture* picture = currentPicture())
        picture->ScaleUvRect(position, uv);
}

void Animation::ScaleUv(FPoint& uv) const
{
    if (Texture* picture = currentPicture())
        picture->ScaleUv(uv);
}

// The source has to be settled before the child elements are read, because "frames" needs the
// texture's size and the frame count. The start frame is chosen last, when range and flags are
// both known. A null element leaves the object as it was.
void Animation::LoadXml(const Core::XmlNode* element)
{
    if (!element)
        return;
    id = Core::GetStringAttr(element, "id");
    group = Core::GetStringAttr(element, "group");
    const bool compress = boolText(Core::GetStringAttrOr(element, "compress", "false"));
    crossFadeMode = Core::GetIntAttrOr(element, "alphaBlend", 0);
    const std::string pixelTypeText = Core::GetStringAttr(element, "pixelType");
    const int pixelType = PixelTypeFromText(pixelTypeText);
    Core::ResourceManagerImpl& manager = Core::ResourceManagerImpl::Instance();

    if (Core::HasAttr(element, "texture")) {
        std::string textureId = Core::GetStringAttr(element, "texture");
        sheetPicture = manager.GetTexture(textureId);
        if (sheetPicture) {
            // An id that begins with '#' leaves the texture's compression setting alone; the pixel
            // type is applied either way.
            if (textureId.empty() || textureId[0] != '#')
                sheetPicture->SetCompress(compress);
            sheetPicture->SetPixelType(pixelType);
        }
    } else if (Core::HasAttr(element, "path")) {
        std::string path = Core::GetStringAttr(element, "path");
        // A sheet description beside the picture wins; without one, path is taken as a folder of
        // frame files.
        if (FileExists(path + ".xml")) {
            sheet = manager.GetSheet(path + ".xml", path + ".png", group, compress, pixelTypeText);
            if (sheet && sheet->FrameCount() > 0) {
                frameCount = sheet->FrameCount();
                firstFrame = 0;
                lastFrame = frameCount - 1;
                currentSheetFrame = sheet->GetFrameByIndex(0);
                if (currentSheetFrame) {
                    frameWidth = currentSheetFrame->bitmapWidth();
                    frameHeight = currentSheetFrame->bitmapHeight();
                }
            }
        } else {
            loadFrameFiles(path, Core::GetStringAttr(element, "basename"), compress, pixelType);
        }
    }

    for (const Core::XmlNode* child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name(child->name(), child->name_size());
        if (name == "frames") {
            // Only a sheet texture takes its frame size and count from the XML. The other sources
            // already have them from their pictures, and there this element can only narrow the
            // range.
            if (sheetPicture) {
                // Clamped to what a sheet can hold (the largest picture has
                // 65,536 cells of 16 x 16), so no frame arithmetic overflows.
                frameWidth = math::ClampCoordinate(Core::GetIntAttr(child, "width"));
                frameHeight = math::ClampCoordinate(Core::GetIntAttr(child, "height"));
                frameCount = std::clamp(Core::GetIntAttr(child, "count"), 0, kMaxSheetFrames);
                // The whole sheet plays unless "first" or "last" narrow it.
                firstFrame = 0;
                // A count of 0 gives lastFrame -1, an empty range, which SetFrame recognises and
                // leaves alone.
                lastFrame = frameCount - 1;
                const int tw = sheetPicture->textureWidth();
                const int th = sheetPicture->textureHeight();
                // The share of the texture that one cell covers: a frame 64 wide in a texture 256
                // wide gives 0.25. cellUv relies on these values, so they must be set before the
                // SetFrame at the end.
                frameUvWidth = tw > 0 ? float(frameWidth) / float(tw) : 0.0f;
                frameUvHeight = th > 0 ? float(frameHeight) / float(th) : 0.0f;
            }
            if (Core::HasAttr(child, "last"))
                SetLastFrame(Core::GetIntAttr(child, "last"));
            if (Core::HasAttr(child, "first"))
                SetFirstFrame(Core::GetIntAttr(child, "first"));
        } else if (name == "playback") {
            if (Core::HasAttr(child, "play"))
                playing = boolText(Core::GetStringAttr(child, "play"));
            if (boolText(Core::GetStringAttr(child, "loop")))
                playbackFlags |= kLoop;
            if (Core::HasAttr(child, "forward") && !boolText(Core::GetStringAttr(child, "forward")))
                playbackFlags |= kBackward;
            if (Core::HasAttr(child, "fps")) {
                const float fps = Core::GetFloatAttr(child, "fps");
                // A zero or negative rate would make the update loop endless:
                // such an animation stands still, as one without "fps".
                frameDuration = fps > 0.0f ? 1.0f / fps : 0.0f;
            }
            if (boolText(Core::GetStringAttr(child, "pingpong")))
                playbackFlags |= kPingPong;
        }
    }

    if (playbackFlags & kBackward) {
        direction = -1;
        SetFrame(lastFrame);
    } else {
        direction = 1;
        // One before the first frame, so that SetFrame does not return early on an unchanged index
        // and the first cell or sheet frame is really worked out.
        currentFrame = firstFrame - 1;
        SetFrame(firstFrame);
    }
}

void Animation::loadFrameFiles(const std::string& path, const std::string& basename, bool compress, int pixelType)
{
    std::vector<std::string> files = Core::FindFiles(path + "/" + basename + "*.png");
    if (files.empty())
        return;
    Core::ResourceManagerImpl& manager = Core::ResourceManagerImpl::Instance();

    // With a basename the files are ordered by the number after it, so "walk2.png" comes before
    // "walk10.png", which plain text order would reverse. Without one the order of FindFiles
    // stays.
    if (!basename.empty()) {
        std::vector<std::pair<int, std::string>> numbered;
        for (const std::string& file : files) {
            std::size_t slash = file.find_last_of("/\\");
            std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
            int number = 0;
            // Cuts off the basename and the four characters of ".png": "walk12.png" with basename
            // "walk" leaves "12". The length test keeps the subtraction from wrapping below zero.
            // A name without digits there counts as 0.
            if (name.size() >= basename.size() + 4)
                number = std::atoi(name.substr(basename.size(), name.size() - basename.size() - 4).c_str());
            numbered.emplace_back(number, file);
        }
        // Stable, so files with equal numbers keep the order in which they were found.
        std::stable_sort(numbered.begin(), numbered.end(),
                         [](const std::pair<int, std::string>& a, const std::pair<int, std::string>& b) {
                             return a.first < b.first;
                         });
        files.clear();
        for (auto& entry : numbered)
            files.push_back(entry.second);
    }

    for (const std::string& file : files) {
        if (!group.empty())
            manager.AddTexture(file, file, group, false, false);
        Texture* picture = manager.GetTexture(file, true);
        if (!picture)
            continue;
        picture->SetPixelType(pixelType);
        // Without a basename the animation's own group decides whether the picture is uploaded at
        // once, and compression is set regardless. With a basename the picture's group decides
        // about both.
        if (basename.empty()) {
            picture->SetCompress(compress);
            if (group.empty())
                picture->Upload(true);
        } else if (picture->group.empty()) {
            picture->SetCompress(compress);
            picture->Upload(true);
        }
        framePictures.push_back(picture);
    }
    if (framePictures.empty())
        return;

    // Pictures that could not be had were skipped, so a frame index is a position in
    // framePictures, not the number in the file name.
    frameCount = int(framePictures.size());
    frameWidth = framePictures[0]->bitmapWidth();
    frameHeight = framePictures[0]->bitmapHeight();
    if (frameWidth == 0 || frameHeight == 0) {
        // Not decoded yet: the header tells the size without loading pixels.
        int w = 0, h = 0;
        bool alpha = false;
        if (GetPictureInfo(framePictures[0]->path, w, h, alpha)) {
            frameWidth = w;
            frameHeight = h;
        }
    }
    firstFrame = 0;
    lastFrame = frameCount - 1;
}

// Wraps at both ends whether or not the animation loops; it only names the frame to blend towards.
// Whether playback goes on is settled in stepFrame.
int Animation::nextIndex(int i) const
{
    int n = i + direction;
    if (n > lastFrame)
        n = firstFrame;
    if (n < firstFrame)
        n = lastFrame;
    return n;
}

// Cells are numbered from 0, left to right and then down, while v runs upwards, so row 0 ends at v
// = 1. In a 256 x 128 texture with 64 x 64 frames and a bitmap 256 wide, cell 5 is column 1, row
// 1: u 0.25 to 0.5, v 0 to 0.5. frameWidth must not be 0, which SetFrame checks before calling.
FRect Animation::cellUv(int k) const
{
    const int tw = sheetPicture->textureWidth();
    const int th = sheetPicture->textureHeight();
    if (tw <= 0 || th <= 0)
        return FRect();
    const int perRow = std::max(1, sheetPicture->bitmapWidth() / frameWidth);
    const int column = k % perRow;
    const int row = k / perRow;
    const float uStart = float(double(column) * frameWidth / tw);
    const float yEnd = 1.0f - float(double(row) * frameHeight / th);
    return FRect(uStart, uStart + frameUvWidth, yEnd - frameUvHeight, yEnd);
}

void Animation::SetFrame(int i)
{
    if (lastFrame < firstFrame)
        return;
    // Into the range by whole laps of it, at once: a script may ask for any frame.
    const long long span = (long long)lastFrame - firstFrame + 1;
    // With range 2..5 the span is 4: frame 7 becomes 3, and frame 1 leaves the remainder -1,
    // raised to 3, giving 5. The 64-bit type keeps the subtraction from overflowing for extreme
    // indices.
    long long lap = ((long long)i - firstFrame) % span;
    if (lap < 0)
        lap += span;
    i = int(firstFrame + lap);
    if (i == currentFrame)
        return;
    currentFrame = i;
    const int n = nextIndex(i);

    // File pictures need nothing stored here, since Draw looks them up by index.
    if (sheetPicture) {
        if (frameWidth > 0 && frameHeight > 0) {
            currentUv = cellUv(i);
            if (crossFadeMode != 0)
                nextUv = cellUv(n);
        }
    } else if (framePictures.empty() && sheet) {
        currentSheetFrame = sheet->GetFrameByIndex(unsigned(i));
        if (crossFadeMode != 0)
            nextSheetFrame = sheet->GetFrameByIndex(unsigned(n));
    }
}

// An index outside the sheet falls back to 0, and in SetLastFrame to the final frame. Neither
// moves currentFrame; the next SetFrame that is called wraps into the new range.
void Animation::SetFirstFrame(int index)
{
    firstFrame = (index < 0 || index > frameCount - 1) ? 0 : index;
}

void Animation::SetLastFrame(int index)
{
    lastFrame = (index < 0 || index > frameCount - 1) ? frameCount - 1 : index;
}

// Replaces all flags and goes to the starting end for the new direction, but leaves the clock and
// the playing state as they are.
void Animation::SetPlayback(int flags)
{
    playbackFlags = flags;
    if (flags & kBackward) {
        direction = -1;
        SetFrame(lastFrame);
    } else {
        direction = 1;
        SetFrame(firstFrame);
    }
}

// Rewinds even when called with false. The clock value -1 marks "not started": the next Update
// sets it to 0 and ignores its dt, so time that passed before playback is not counted.
void Animation::Play(bool on)
{
    playing = on;
    timeInFrame = -1.0f;
    if (playbackFlags & kBackward) {
        direction = -1;
        SetFrame(lastFrame - 1);
    } else {
        direction = 1;
        SetFrame(firstFrame);
    }
}

void Animation::Update(float dt)
{
    if (!playing)
        return;
    turned = false;
    timeInFrame = timeInFrame == -1.0f ? 0.0f : timeInFrame + dt;
    // Written as a negated test so that a NaN duration also stops here.
    if (!(frameDuration > 0.0f))
        return;
    // The second callback packs frame and direction into one number: frame 3 gives 7 forwards and
    // 6 backwards. For lastFrame 5 the third argument is 12, one more than the highest such
    // number, 11.
    AdvancePlayback(
        timeInFrame, frameDuration, 2 * (std::max(lastFrame, 0) + 1), [this] { stepFrame(); },
        [this] { return 2LL * currentFrame + (direction > 0); }, [this] { return playing; });
}

// Frame changes are made through SetFrame, so the stored cells and sheet frames follow each step.
void Animation::stepFrame()
{
    StepPlaybackFrame(playbackFlags, firstFrame, lastFrame, currentFrame, direction, playing, turned,
                      [this](int n) { SetFrame(n); });
}

void Animation::SetPosition(const IPoint& p)
{
    if (p.x != position.x || p.y != position.y)
        position = p;
}

void Animation::DrawAt(const IPoint& p)
{
    SetPosition(p);
    Draw();
}

// t is the elapsed share of the frame's time. Mode 1 fades evenly; mode 2 holds the frame until
// half time and mode 4 until 0.8, so t = 0.75 gives 0.5 and 0.5 in mode 2 but 1 and 0 in mode 4.
// Mode 3 keeps the sum of the squares at 1, about 0.71 each at half time. Other modes show the
// current frame alone.
void Animation::CrossFadeWeights(int mode, float t, float& current, float& next)
{
    switch (mode) {
    case 1:
        current = 1.0f - t;
        next = t;
        break;
    case 2:
        current = t > 0.5f ? 2.0f * (1.0f - t) : 1.0f;
        next = 1.0f - current;
        break;
    case 3:
        current = std::cos(t * 1.5707964f);
        next = std::sin(t * 1.5707964f);
        break;
    case 4:
        current = t > 0.8f ? 5.0f * (1.0f - t) : 1.0f;
        next = 1.0f - current;
        break;
    default:
        current = 1.0f;
        next = 0.0f;
        break;
    }
}

void Animation::drawPicture(Texture* picture, const FRect* uv, float weight)
{
    // Leaving before PushAlpha keeps push and pop paired, and a next frame of weight 0 costs no
    // draw.
    if (!picture || weight <= 0.0f)
        return;
    if (weight < 1.0f)
        PushAlpha(weight);
    if (uv) {
        // Mirroring starts at the right edge with a negative width: at x 100 and width 64 it runs
        // from 164 back to 100, covering the same area.
        if (mirrored)
            picture->DrawFloatRectUV(float(position.x + frameWidth), float(position.y), float(-frameWidth),
                                     float(frameHeight), *uv);
        else
            picture->DrawFloatRectUV(float(position.x), float(position.y), float(frameWidth), float(frameHeight),
                                     *uv);
    } else {
        picture->DrawRectUV(IRect(position.x, position.y, frameWidth, frameHeight), 0.0f, 1.0f, 0.0f, 1.0f);
    }
    if (weight < 1.0f)
        PopAlpha();
}

void Animation::Draw()
{
    // Before the first update the clock reads -1: the frame is shown whole.
    const float t = (frameDuration > 0.0f && timeInFrame > 0.0f) ? timeInFrame / frameDuration : 0.0f;
    float w1 = 1.0f, w2 = 0.0f;
    CrossFadeWeights(crossFadeMode, t, w1, w2);
    // Used only for file pictures; the other two sources stored their next frame in SetFrame.
    const int n = nextIndex(currentFrame);

    if (sheetPicture) {
        drawPicture(sheetPicture, &currentUv, w1);
        drawPicture(sheetPicture, &nextUv, w2);
    } else if (!framePictures.empty()) {
        if (currentFrame >= 0 && currentFrame < int(framePictures.size()))
            drawPicture(framePictures[std::size_t(currentFrame)], nullptr, w1);
        if (n >= 0 && n < int(framePictures.size()))
            drawPicture(framePictures[std::size_t(n)], nullptr, w2);
    } else if (currentSheetFrame) {
        drawPicture(currentSheetFrame, nullptr, w1);
        drawPicture(nextSheetFrame, nullptr, w2);
    }
}

// Covers the sheet texture or the file pictures; an animation built on a sheet description uploads
// nothing here.
void Animation::Upload(bool freeImage)
{
    if (sheetPicture) {
        sheetPicture->Upload(freeImage);
        return;
    }
    for (Texture* picture : framePictures)
        if (picture)
            picture->Upload(freeImage);
}

void Animation::Bind(int stage, int mode)
{
    if (Texture* picture = currentPicture())
        picture->Bind(stage, mode);
}

} // namespace Render
