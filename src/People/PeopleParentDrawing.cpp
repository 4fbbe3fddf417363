// How a person is drawn: its two draw passes, the cross-fade from the
// previous animation, the blend of two walk directions near a corner, the
// draw offsets, the choice of an animation variant by the arrow with the
// arrows 5 to 7 mirrored, and the portrait pose.
#include <cmath>

#include "App/ReportAssertion.h"
#include "Core/StringUtils.h"
#include "People/PeopleParent.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

const char* const kSource = ".\\src\\PeopleParent";

// Where a person's drawing point lies from its position.
const math::Vector3 kDrawShift(-76.0f, -55.0f, 0.0f);
// Animation playback: once forward from the first frame.
constexpr int kOnceForward = 4;
// Persons below this line are off the scene: only their ground effects
// are drawn.
constexpr float kLowestShownY = 700.0f;
// Share of a walk segment, per unit of its speed, over which two walk
// directions blend.
constexpr float kWalkBlendShare = 0.055f;

const IPoint kPosePosition(500, 350);
constexpr float kPoseDepth = -4000.0f;

// GetAnimOffset looks here by the person's name before it turns to the offsets kept for single
// animations.
struct FixedOffset
{
    const char* person;
    IPoint plain;
    IPoint mirrored;
};

// The characters' animations share one offset each.
const FixedOffset kFixedOffsets[] = {
    {"Radur", IPoint(-110, -95), IPoint(-120, -95)},   {"Cow", IPoint(-110, -95), IPoint(-120, -95)},
    {"Tom", IPoint(-105, -90), IPoint(-115, -90)},     {"Chicken", IPoint(-35, -10), IPoint(-35, -10)},
    {"Dog", IPoint(-127, -127), IPoint(-123, -127)},   {"Linda", IPoint(-60, -15), IPoint(-60, -15)},
};

// A draw under a pushed alpha.
template <class Draw>
void WithAlpha(float alpha, Draw draw)
{
    Render::PushAlpha(alpha);
    draw();
    Render::PopAlpha();
}

} // namespace

// True means that the pose has already been placed and drawn here.
bool PeopleParent::ResetIfPosed()
{
    if (!_posed)
        return false;
    ResetScreenPos();
    return true;
}

// Leaves a matrix pushed, and an alpha as well when it returns true; the caller has to pop both,
// as Draw does. The ground effects are drawn first, so the person covers them, and without
// kDrawShift.
bool PeopleParent::BeginPersonDrawing()
{
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    _groundEffects.DrawAll();
    return faded;
}

// A person who is not walking but still has a walking style is not drawn at all.
void PeopleParent::DrawWalkOrStand()
{
    if (IsWalking())
        DrawWalkAnim();
    else if (_walkStyle == kIdleStyle || _walkStyle == kStayStyle)
        DrawAnimation();
}

void PeopleParent::Draw()
{
    const bool faded = BeginPersonDrawing();
    Render::device->Translate(kDrawShift);
    const bool shown = y < kLowestShownY;
    if (shown)
        DrawWalkOrStand();
    Render::device->PopMatrix();
    // The body effects stand where "PlayOverPeopleEffect" put them: at
    // scene points, so they are drawn in scene coordinates, for every
    // person alike.
    if (shown)
        _bodyEffects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

void PeopleParent::DrawEffects()
{
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    _frontEffects.DrawAll();
    DrawTalkWindow();
    DrawDreamCloud();
    if (faded)
        Render::PopAlpha();
}

void PeopleParent::DrawAnimationAt(Render::StreamingAnimation& animation, const IPoint& offset)
{
    animation.position = offset;
    animation.Draw();
}

// The animation is marked dirty only when the mirroring really changes, so drawing it the same way
// again does not mark it in every frame.
void PeopleParent::DrawAnimationAt(Render::StreamingAnimation* animation, bool mirrored, const IPoint& offset)
{
    if (!animation)
        return;
    if (animation->mirrored != mirrored) {
        animation->mirrored = mirrored;
        animation->dirty = true;
    }
    DrawAnimationAt(*animation, offset);
}

// Draws nothing if the current name has no animation. A cross-fade needs progress from 0 up and a
// previous animation with another name; that one keeps its own mirroring but is drawn at the new
// one's offset.
void PeopleParent::DrawAnimation()
{
    auto current = _animations.find(_currentAnim);
    if (current == _animations.end() || !current->second)
        return;
    Render::StreamingAnimation& shown = *current->second;
    const IPoint offset = GetAnimOffset(_currentAnim, _mirrored);
    auto previous = _previousAnim != _currentAnim ? _animations.find(_previousAnim) : _animations.end();
    if (_blendProgress >= 0.0f && previous != _animations.end() && previous->second) {
        // The old animation fades late and the new one comes early, so the person stays solid in
        // between: at t = 0.5 the old one still has an alpha of about 0.90 and the new one has
        // about 0.71.
        const float t = _blendProgress;
        WithAlpha(Lerp(1.0f, 0.0f, EaseIn(EaseIn(t))), [&] { DrawAnimationAt(*previous->second, offset); });
        WithAlpha(Lerp(0.0f, 1.0f, EaseOut(t)), [&] { DrawAnimationAt(&shown, _mirrored, offset); });
        return;
    }
    DrawAnimationAt(&shown, _mirrored, offset);
}

void PeopleParent::DrawWalkAnim()
{
    const float p = math::clamp(0.0f, 1.0f, _segmentProgress);
    const float w = kWalkBlendShare * (_route.empty() ? 1.0f : _route.front().speed);
    float t;
    int from;
    int to;
    // The blend around a corner is shared by two segments: the end of one takes t from 0 to 0.5,
    // the start of the next from 0.5 to 1. At speed 2, w is 0.11, so p = 0.945 gives t = 0.25 and
    // p = 0.055 on the next segment gives 0.75.
    if (p < w) {
        t = p / (2.0f * w) + 0.5f;
        // -1 means no earlier direction. Both ends are then the same, and the walk is drawn
        // without a blend.
        from = _prevArrow == -1 ? _segmentArrow : _prevArrow;
        to = _segmentArrow;
    } else if (p < 1.0f - w) {
        t = 0.0f;
        from = to = _segmentArrow;
    } else {
        t = (p - (1.0f - w)) / (2.0f * w);
        from = _segmentArrow;
        to = _nextArrow == -1 ? _segmentArrow : _nextArrow;
    }
    t = math::clamp(0.0f, 1.0f, t);
    const float outgoing = Lerp(1.0f, 0.0f, EaseIn(EaseIn(t)));
    const float incoming = Lerp(0.0f, 1.0f, EaseOut(t));
    if (incoming <= 0.0f || from == to) {
        SetWalkAnim(from);
        return;
    }
    WithAlpha(outgoing, [&] { SetWalkAnim(from); });
    WithAlpha(incoming, [&] { SetWalkAnim(to); });
}

// Selects and draws in one go, leaving _currentAnim and _mirrored as drawn. Arrow 6 with the
// prefix "Walk" draws "Walk2" mirrored.
void PeopleParent::SelectWalkAnim(const std::string& prefix, int arrow)
{
    const int drawn = SetMirrorByArrow(arrow);
    _currentAnim = prefix + Core::IntToString(drawn);
    auto found = _walkAnims.find(_currentAnim);
    DrawAnimationAt(found != _walkAnims.end() ? found->second.get() : nullptr, _mirrored,
                    GetAnimOffset(_currentAnim, _mirrored));
}

// The five drawn directions advance together, shown or not, so their steps stay in time when the
// person turns or two directions are blended.
void PeopleParent::AdvanceWalkAnims(const std::string& prefix, float time)
{
    for (int drawn = 0; drawn < 5; ++drawn) {
        auto found = _walkAnims.find(prefix + Core::IntToString(drawn));
        if (found != _walkAnims.end() && found->second)
            found->second->Update(time);
    }
}

// An animation without an entry is reported and drawn with no offset. The pair in the table holds
// the plain offset first and the mirrored one second.
IPoint PeopleParent::GetAnimOffset(const std::string& animation, bool mirrored)
{
    for (const FixedOffset& fixed : kFixedOffsets)
        if (_personName == fixed.person)
            return mirrored ? fixed.mirrored : fixed.plain;
    auto found = _animOffsets.find(animation);
    if (found == _animOffsets.end()) {
        ReportAssertion("No offset anim: " + animation + " for person: " + _personName, kAssertionFailed, kSource,
                        __LINE__);
        return IPoint(0, 0);
    }
    return mirrored ? found->second.second : found->second.first;
}

std::string PeopleParent::GetAnimation(const std::string& base, int number)
{
    return FindAnimation(base, number, false);
}

// Tries the number itself, then the lower ones down to 0, then the higher ones up to 7. A lower
// variant wins even when a higher one is nearer: asked for 4 with 1 and 6 present, it gives 1.
std::string PeopleParent::FindAnimation(const std::string& base, int number, bool fallback)
{
    const auto has = [&](int n) { return _animations.count(base + Core::IntToString(n)) != 0; };
    if (has(number))
        return base + Core::IntToString(number);
    for (int n = number - 1; n >= 0; --n)
        if (has(n))
            return base + Core::IntToString(n);
    for (int n = number + 1; n <= 7; ++n)
        if (has(n))
            return base + Core::IntToString(n);
    ReportAssertion("No such animation us: " + base + Core::IntToString(number), kAssertionFailed, kSource,
                    __LINE__);
    // The default animation is looked up once; when it has no variant
    // either, the name asked for stands and nothing is drawn.
    if (fallback)
        return base + Core::IntToString(number);
    return FindAnimation(_defaultAnim, number, true);
}

void PeopleParent::SetAnimationByDirection(const std::string& base)
{
    // Carried objects are drawn the right way round, so a person carrying
    // one is never mirrored; the box is drawn either way.
    bool mirror = _mirrored;
    if (!_handObject.empty() && _handObject != "Box")
        mirror = false;
    int arrow = _arrow;
    std::string name;
    // Arrows 5 to 7 prefer a variant of their own, tried from the arrow down to 5 and then
    // upwards: arrow 6 with 5 and 7 present takes 5. If none exists, or mirroring is already on,
    // arrow 6 becomes number 2 drawn mirrored.
    if (arrow > 4) {
        if (!mirror) {
            for (int n = arrow; n >= 5 && name.empty(); --n)
                if (_animations.count(base + Core::IntToString(n)))
                    name = base + Core::IntToString(n);
            for (int n = arrow + 1; n <= 7 && name.empty(); ++n)
                if (_animations.count(base + Core::IntToString(n)))
                    name = base + Core::IntToString(n);
            if (name.empty())
                mirror = true;
        }
        if (mirror)
            arrow = 8 - arrow;
    }
    if (arrow < 5)
        name = GetAnimation(base, arrow);
    _mirrored = mirror;
    _currentAnim = name;
}

void PeopleParent::RestartCurrentAnimation()
{
    if (Render::StreamingAnimation* shown = CurrentAnimation()) {
        shown->mirrored = _mirrored;
        shown->dirty = true;
        shown->SetFrame(0);
        shown->SetPlayback(kOnceForward);
    }
}

// Five drawn directions serve all eight arrows: 5, 6 and 7 are 3, 2 and 1 mirrored.
int PeopleParent::SetMirrorByArrow(int arrow)
{
    if (arrow < 5) {
        _mirrored = false;
        return arrow;
    }
    _mirrored = true;
    return 8 - arrow;
}

// A quarter of a cosine, slow at the start: 0.5 gives about 0.29. Applied twice, as in the fades,
// it gives about 0.10.
float PeopleParent::EaseIn(float t)
{
    return 1.0f - std::cos(t * 0.5f * 3.14159f);
}

// A quarter of a sine, fast at the start: 0.5 gives about 0.71.
float PeopleParent::EaseOut(float t)
{
    return std::sin(t * 0.5f * 3.14159f);
}

// Besides drawing, this moves the person: position, yBound and current animation are overwritten
// and not put back. The pose is drawn without kDrawShift.
void PeopleParent::ResetScreenPos()
{
    x = static_cast<float>(kPosePosition.x);
    y = static_cast<float>(kPosePosition.y);
    yBound = kPoseDepth;
    _currentAnim = _posedAnim;
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    DrawAnimation();
    Render::device->PopMatrix();
}

// The pose is made current first, because the advance works on the current animation, whatever
// that was before.
void PeopleParent::UpdatePosedAnim(float dt)
{
    _currentAnim = _posedAnim;
    AdvanceCurrentAnimation(dt);
}

IPoint PeopleParent::GetTalkAnchorOffset() const
{
    return _personName == "Tom" ? IPoint(10, 65) : IPoint(15, 80);
}
