#pragma once
// What every tutorial shares, read from "Tutorial_Settings.xml" by each
// tutorial task made (the last read wins): the appear and hide curves of the
// dialog and the avatar, the default durations of a step's phases and the
// dialog's pictures.
#include <string>

#include "Core/XmlUtils.h"
#include "SceneGraph/SplinePath.h"

namespace Render {
class Texture;
}

// A curve over [0, 1]; one the settings do not give stays flat at 1, so
// that what it scales shows at full size.
class TutorialCurve
{
public:
    // The "key" children of the root's element of that name, by "value";
    // a missing element or one without keys is logged.
    void Read(const Core::XmlNode* root, const char* element, const std::string& file);
    void Clear() { path.Clear(); }
    bool IsEmpty() const { return path.SegmentCount() < 0; }
    float operator()(float t) const;

private:
    SceneGraph::SplinePath<float> path;
};

// How long a step waits before its avatar comes, and its phases take, in
// seconds. A step shows for `show`, which closes it only when a timed close
// was asked for.
struct TutorialDurations
{
    float wait = 0.0f;
    float appearAvatar = 0.5f;
    float appearText = 0.5f;
    float show = 4.0f;
    float hideText = 0.5f;
    float hideAll = 0.5f;

    // The attributes "wait", "appear_avatar", "appear_text", "show",
    // "hide_text" and "hide_all" of the element; a missing one (or a missing
    // element) keeps the value of `defaults`.
    static TutorialDurations Read(const Core::XmlNode* timers, const TutorialDurations& defaults);
};

class TutorialSettings
{
public:
    static constexpr const char* kFileName = "Tutorial_Settings.xml";

    // The one set the program's tutorials share.
    static TutorialSettings& Shared();

    // Forgets what was read before and reads the file: curves, durations
    // and pictures. An unreadable file is logged and leaves nothing read (no
    // curves, the default durations, no pictures); false then.
    bool Load(const std::string& fileName = kFileName);
    // The pictures are there: a file was read.
    bool IsLoaded() const { return loaded; }

    TutorialCurve dialogAppear;
    TutorialCurve dialogHide;
    TutorialCurve avatarAppear;
    TutorialCurve avatarHide;
    TutorialDurations durations;

    // The resource manager keeps them; null until a file was read.
    Render::Texture* hintWindow = nullptr;
    Render::Texture* hintWindowShade = nullptr;
    Render::Texture* circleFrame = nullptr;
    Render::Texture* nextClick = nullptr;
    Render::Texture* nextClickButton = nullptr;
    // The arrow on the left half, its shadow on the right.
    Render::Texture* arrow = nullptr;
    Render::Texture* cancelPanel = nullptr;

private:
    bool loaded = false;
};
