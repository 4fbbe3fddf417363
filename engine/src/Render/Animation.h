#pragma once
// A frame animation: pictures laid out in rows on one sheet picture, a list of
// frame files or the frames of a texture sheet, stepped by a playback mode and
// optionally cross-faded into the next frame. The resource manager keeps one
// per description; every user plays a clone of it.
#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"

#include <string>
#include <vector>

namespace Render {

class Texture;
class TextureSheet;

class Animation
{
public:
    // Playback flag bits.
    static const int kBackward = 1;
    static const int kPingPong = 2;
    static const int kLoop = 4;

    Animation();
    explicit Animation(const Core::XmlNode* element);
    virtual ~Animation();
    Animation& operator=(const Animation&) = delete;

    static Animation* CreateFromXml(const Core::XmlNode* element);

    virtual Animation* Clone() const;
    virtual bool IsTransparent(int x, int y) const;
    virtual bool IsUvScaled() const;
    virtual void ScaleUvRect(FRect& position, FRect& uv) const;
    virtual void ScaleUv(FPoint& uv) const;

    void LoadXml(const Core::XmlNode* element);
    void SetFrame(int index);
    void SetFirstFrame(int index);
    void SetLastFrame(int index);
    void SetPlayback(int flags);
    void Play(bool on);
    void Update(float dt);
    void SetPosition(const IPoint& p);
    void DrawAt(const IPoint& p);
    void Draw();
    void Upload(bool freeImage);
    void Bind(int stage, int mode);

    // The picture the current frame is drawn from, or null.
    Texture* currentPicture() const;
    // Weights of the current and the next frame for a cross-fade mode at a
    // fraction t of the frame's time.
    static void CrossFadeWeights(int mode, float t, float& current, float& next);

    // Pictures belong to the resource manager (or the sheet); never deleted here.
    Texture* sheetPicture = nullptr;
    std::vector<Texture*> framePictures;
    TextureSheet* sheet = nullptr;
    Texture* currentSheetFrame = nullptr;
    Texture* nextSheetFrame = nullptr;

    IPoint position;
    int frameWidth = 0, frameHeight = 0;
    int frameCount = 0;
    int currentFrame = 0;
    int firstFrame = 0, lastFrame = 0;
    bool playing = true;
    bool turned = false;
    float frameDuration = 0.0f;
    float timeInFrame = -1.0f;
    FRect currentUv, nextUv;
    float frameUvWidth = 0.0f, frameUvHeight = 0.0f;
    int direction = 1;
    int playbackFlags = 0;
    std::string id;
    std::string group;
    bool mirrored = false;
    int crossFadeMode = 0;

protected:
    Animation(const Animation& other);

private:
    // One frame of Update's playback rules.
    void stepFrame();
    int nextIndex(int i) const;
    FRect cellUv(int k) const;
    void loadFrameFiles(const std::string& path, const std::string& basename, bool compress, int pixelType);
    void drawPicture(Texture* picture, const FRect* uv, float weight);
};

} // namespace Render
