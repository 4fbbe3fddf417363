#pragma once
// A long frame animation whose frames stay compressed (or in one sheet
// picture) and are turned into pixels only for the frame being drawn. All
// animations of one path share a provider, all of one box size share the
// texture the shown frame is copied into on every draw.
#include "Core/XmlUtils.h"
#include "Render/AnimationDataProvider.h"
#include "math/IPoint.h"

#include <memory>
#include <string>

namespace Render {

class Texture;

class StreamingAnimation
{
public:
    // Reads the element: provider of its "path", "playback" and "frames".
    // Throws when the path has no frames of any of the known forms.
    explicit StreamingAnimation(const Core::XmlNode* element);
    virtual ~StreamingAnimation();
    StreamingAnimation& operator=(const StreamingAnimation&) = delete;

    virtual StreamingAnimation* Clone() const;
    virtual void load();
    virtual void unload();

    void setFirst(int n);
    void setLast(int n);
    void SetFrame(int n);
    void SetPlayback(int mode);
    void Play(bool on);
    // Set by Play; cleared by the update when a play-once animation ends.
    bool IsPlaying() const { return playing; }
    // The run is over: stopped, or the last update reached the end of the
    // range (a looping mode wraps there, so callers that play it once
    // through stop at that point).
    bool IsDone() const { return !playing || cycleEnded; }
    void Update(float dt);
    // False when the frame could not be shown (logged).
    bool bindFrame(int stage);
    void Draw();

    std::string id;
    std::string path;
    int frameWidth = 0, frameHeight = 0;
    int boxWidth = 0, boxHeight = 0;
    int frameCount = 0;
    int currentFrame = 0;
    int firstFrame = 0, lastFrame = 0;
    bool playing = true;
    bool cycleEnded = false;
    float frameTime = 24.0f;
    float fpsFactor = 1.0f;
    float timer = -1.0f;
    int direction = 1;
    int playbackMode = 0;
    bool dirty = true;
    IPoint position;
    bool mirrored = false;
    IPoint boxOffset;
    std::shared_ptr<Texture> frameTexture;
    std::shared_ptr<Detail::AnimationDataProvider> provider;

protected:
    StreamingAnimation(const StreamingAnimation& other) = default;

private:
    void readElement(const Core::XmlNode* element);
    // One frame of Update's playback rules.
    void stepFrame();
};

// The live provider of a path, or a new one made from its files (null when
// there are none). Shared while any animation holds it.
std::shared_ptr<Detail::AnimationDataProvider> StreamingProviderFor(const std::string& path);
// The frame texture of a box size, made once for the whole run.
std::shared_ptr<Texture> StreamingFrameTexture(int boxWidth, int boxHeight);

} // namespace Render
