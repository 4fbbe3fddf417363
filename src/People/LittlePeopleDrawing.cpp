// The farmer's look and his frame: his two draw passes, the walk sets he
// shows while walking, sweeping or carrying, the bucket in his hand and the
// grain he throws, and the dialog timers his update runs.
#include <cmath>

#include "App/ReportAssertion.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "People/LittlePeople.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Vector3.h"

namespace {

const char* const kSource = ".\\src\\LittlePeople";

// Where a hand object's picture has its corner from the point it is held.
const IPoint kHandPicture(-110, -95);
// The same corner for the grain, which the flight path gives in the
// farmer's frame; mirrored, the path is turned about the frame's middle.
constexpr float kFrameWidth = 220.0f;

// How far the bucket swings over a stay animation, by arrow.
const FPoint kBucketSwing[8] = {FPoint(0.0f, 0.0f),    FPoint(-0.25f, 0.25f),  FPoint(-0.5f, 0.0f),
                                FPoint(-0.25f, 0.25f), FPoint(0.0f, 0.0f),     FPoint(0.25f, -0.25f),
                                FPoint(0.5f, 0.0f),    FPoint(0.25f, -0.25f)};

// The grain flies from this frame of "FeedHen7" to the last.
constexpr int kGrainStart = 7;
constexpr int kGrainEnd = 25;
// Names both the stay animation and its entry in the flight paths; the grain needs the two
// together.
const char* const kFeedHenAnim = "FeedHen7";

constexpr float kPi = 3.14159265f;

// The objects whose walk sets are named after them first.
bool WalksUnderOwnName(const std::string& object)
{
    return object == "Basket" || object == "Broom" || object == "EmptyBasket" || object == "Hay";
}

// "Hay" with arrow 3 gives "Hay_Walk3", while "Box" gives "WalkBox3". WalkSetNames advances the
// animations by these names and SetObjectWalkAnim draws by them, so both have to build them here.
std::string ObjectWalkName(const std::string& object, int arrow)
{
    const std::string digit = Core::IntToString(arrow);
    return WalksUnderOwnName(object) ? object + "_Walk" + digit : "Walk" + object + digit;
}

// Folds eight directions onto the five that have pictures: 5, 6 and 7 become 3, 2 and 1, and 0 to
// 4 stay as they are.
int DrawnArrow(int arrow)
{
    return arrow > 4 ? 8 - arrow : arrow;
}

// Gives null for an index outside the list, so callers can pass an unchecked arrow or frame. The
// pointer goes into the vector itself and must not be kept across a change to it.
template <class T>
const T* At(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

void LittlePeople::Draw()
{
    if (_editorActive)
        return;
    if (ResetIfPosed())
        return;
    const bool faded = BeginPersonDrawing();
    if (_editorPose) {
        auto editor = _editorAnims.find(_currentAnim);
        if (editor != _editorAnims.end())
            DrawAnimationAt(editor->second.get(), _mirrored, GetAnimOffset(_currentAnim, _mirrored));
    } else if (IsWalking()) {
        DrawWalkAnim();
    } else if (_walkStyle == kIdleStyle || _walkStyle == kStayStyle) {
        // The last character is the direction digit, so "StayWithObject3" is compared as
        // "StayWithObject". The test for an empty name keeps the length from wrapping below zero.
        if (_currentAnim.substr(0, _currentAnim.empty() ? 0 : _currentAnim.size() - 1) == "StayWithObject")
            DrawStayWithBucket();
        else
            DrawAnimation();
        // The grain is driven from the draw pass, and only in this branch. When he walks off, it
        // has to be ended elsewhere, as EndTalkAndHands does through StopFeedHenEffect.
        UpdateFeedHenEffect();
    }
    // The body effects are drawn after the person's matrix is gone, which is why
    // UpdateFeedHenEffect adds his x and y to the grain's position itself. They still come before
    // the alpha is popped, so they fade with him.
    Render::device->PopMatrix();
    _bodyEffects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

void LittlePeople::DrawEffects()
{
    PeopleParent::DrawEffects();
    // His phone dialogs fade with him, over his talk and his dreams.
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    _phoneDialogs.Draw();
    if (faded)
        Render::PopAlpha();
    // Drawn after the alpha is popped, so the editor and the route stay fully visible while he
    // fades.
    if (_devMode && _editorActive) {
        DrawEditor();
        DrawRouteDebug();
    }
}

void LittlePeople::DrawBlink() {}

void LittlePeople::Update(float dt)
{
    // While he is wholly faded out everything below stands still, the dialog delays and the sound
    // cues included.
    if (appearAlpha == 0.0f)
        return;
    // In the pose editor these calls take the place of the base update, so the posed animation
    // runs on while talk and dream cloud keep their time.
    if (_editorPose) {
        auto editor = _editorAnims.find(_currentAnim);
        if (editor != _editorAnims.end() && editor->second)
            editor->second->Update(dt);
        UpdateTalk(dt);
        UpdateDreamCloud(dt);
        UpdateTalkQueue(dt);
        UpdateYBound();
    } else {
        PeopleParent::Update(dt);
    }
    if (_phoneDialogDelay > 0.0f) {
        // Calls the script once, on the update that takes the delay to zero or below: 0.5 with
        // steps of 0.2 goes 0.3, 0.1, -0.1 and calls on the third. Setting the delay to zero from
        // outside, as "SkipDialog" does, cancels the call, because the outer test then fails.
        _phoneDialogDelay -= dt;
        if (_phoneDialogDelay <= 0.0f)
            ScriptCall("StartPhoneDialog");
    }
    if (_simpleDialogDelay > 0.0f) {
        _simpleDialogDelay -= dt;
        if (_simpleDialogDelay <= 0.0f)
            ScriptCall("StartSimpleDialog");
    }
    _phoneDialogs.Update(dt);
    // The cues come after the updates above, so they look at the frames as this update leaves
    // them.
    PlayAnimSounds();
    UpdateBroomDust();
}

// ---- walking

Render::StreamingAnimation* LittlePeople::WalkAnimation(const std::string& animation) const
{
    // Looks up without adding an entry, so an unknown name gives null. The map keeps ownership of
    // the animation.
    auto found = _walkAnims.find(animation);
    return found != _walkAnims.end() ? found->second.get() : nullptr;
}

Render::StreamingAnimation* LittlePeople::StayAnimation(const std::string& animation) const
{
    auto found = _animations.find(animation);
    return found != _animations.end() ? found->second.get() : nullptr;
}

// The bucket has a set for each of the eight arrows because it is never mirrored; the other walks
// have five, and arrows 5 to 7 reuse them mirrored.
std::vector<std::string> LittlePeople::WalkSetNames() const
{
    std::vector<std::string> names;
    if (_handObject == "Vedro") {
        for (int arrow = 0; arrow < 8; ++arrow)
            names.push_back("WalkWithObject" + Core::IntToString(arrow));
        return names;
    }
    for (int arrow = 0; arrow < 5; ++arrow) {
        if (_walkStyle == PersonAction::kBroomWalk)
            names.push_back("Broom_Work_Walk" + Core::IntToString(arrow));
        else if (_handObject.empty())
            names.push_back((_inGarden ? "Radur_InGarden_Walk" : "Radur_Walk") + Core::IntToString(arrow));
        else
            names.push_back(ObjectWalkName(_handObject, arrow));
    }
    return names;
}

// Ties the stride to the ground covered: the distance divided by the direction's rate is the time
// the animations advance. A rate of 60 and a distance of 3 give 0.05. Arrow 6 uses the rate of
// arrow 2.
void LittlePeople::SetWalkFrame(int arrow, float distance)
{
    const float* rate = At(_walkAnimRates, DrawnArrow(arrow));
    // Without a rate for the direction the walk's frames stand still
    // rather than race through.
    if (rate && *rate > 0.0f)
        AdvanceWalkAnims(distance / *rate);
}

// All directions of the set get the same time, not just the one on show, so a turn does not find
// the new direction's animation left behind.
void LittlePeople::AdvanceWalkAnims(float time)
{
    for (const std::string& walkName : WalkSetNames())
        if (Render::StreamingAnimation* animation = WalkAnimation(walkName))
            animation->Update(time);
}

// Chooses the walk animation and also draws it. The broom walk is tested first, so while he sweeps
// the object in his hand does not affect the choice.
void LittlePeople::SetWalkAnim(int arrow)
{
    if (_walkStyle == PersonAction::kBroomWalk) {
        _currentAnim = "Broom_Work_Walk" + Core::IntToString(SetMirrorByArrow(arrow));
        DrawAnimationAt(WalkAnimation(_currentAnim), _mirrored, GetAnimOffset(_currentAnim, _mirrored));
    } else if (_handObject.empty()) {
        SetPlainWalkAnim(arrow);
    } else if (_handObject == "Vedro") {
        SetBucketWalkAnim(arrow);
    } else {
        SetObjectWalkAnim(arrow);
    }
}

void LittlePeople::SetPlainWalkAnim(int arrow)
{
    const int drawn = SetMirrorByArrow(arrow);
    _currentAnim = (_inGarden ? "Radur_InGarden_Walk" : "Radur_Walk") + Core::IntToString(drawn);
    DrawAnimationAt(WalkAnimation(_currentAnim), _mirrored, GetAnimOffset(_currentAnim, _mirrored));
}

void LittlePeople::SetObjectWalkAnim(int arrow)
{
    const int drawn = SetMirrorByArrow(arrow);
    _currentAnim = ObjectWalkName(_handObject, drawn);
    // What he carries is drawn the right way round in every frame, so the
    // frame stands where it would unmirrored.
    DrawAnimationAt(WalkAnimation(_currentAnim), _mirrored, GetAnimOffset(_currentAnim, false));
}

// The bucket is held at a point looked up by arrow and then by current frame. If the animation,
// the object or the entry is missing, the hold point keeps its default and the farmer is still
// handed on for drawing.
void LittlePeople::SetBucketWalkAnim(int arrow)
{
    _currentAnim = "WalkWithObject" + Core::IntToString(arrow);
    Render::StreamingAnimation* animation = WalkAnimation(_currentAnim);
    FPoint hold;
    auto bucket = _handObjects.find("Vedro");
    if (bucket != _handObjects.end() && animation)
        if (const std::vector<FPoint>* offsets = At(bucket->second.walkOffsets, arrow))
            if (const FPoint* frame = At(*offsets, animation->currentFrame))
                hold = *frame;
    DrawWithBucket(animation, GetAnimOffset(_currentAnim, false), arrow, hold);
}

void LittlePeople::DrawStayWithBucket()
{
    if (_handObject != "Vedro") {
        ReportAssertion("Radur can't stay with object " + _handObject, kAssertionFailed, kSource, __LINE__);
        return;
    }
    Render::StreamingAnimation* animation = StayAnimation(_currentAnim);
    FPoint hold;
    const PeopleObject& bucket = _handObjects["Vedro"];
    if (const FPoint* stay = At(bucket.stayOffsets, _arrow))
        hold = *stay;
    // Over one run the swing follows half a sine wave, out and back. With 20 frames, frame 0 adds
    // nothing, frame 5 about 0.71 of the table's offset and frame 10 all of it, which for arrow 2
    // is -0.5 in x. The frame count is tested because it is the divisor.
    if (animation && animation->frameCount > 0 && _arrow >= 0 && _arrow < 8) {
        const float swing = std::sin(kPi * static_cast<float>(animation->currentFrame) /
                                     static_cast<float>(animation->frameCount));
        hold += kBucketSwing[_arrow] * swing;
    }
    DrawWithBucket(animation, GetAnimOffset(_currentAnim, false), _arrow, hold);
}

void LittlePeople::DrawWithBucket(Render::StreamingAnimation* animation, const IPoint& offset, int arrow,
                                  const FPoint& hold)
{
    Render::Texture* picture = nullptr;
    auto bucket = _handObjects.find("Vedro");
    if (bucket != _handObjects.end())
        if (Render::Texture* const* inHand = At(bucket->second.inHandTextures, arrow))
            picture = *inHand;
    // One of the two calls around the farmer's own drawing runs, depending on the arrow, and that
    // order decides which covers the other. The matrix is restored each time so that the hold
    // point does not shift the farmer when the bucket goes first.
    const auto drawBucket = [&] {
        if (!picture)
            return;
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(hold.x, hold.y, 0.0f));
        picture->Draw(kHandPicture.x, kHandPicture.y);
        Render::device->PopMatrix();
    };
    // Walking away from the viewer he carries it in front of him.
    if (arrow > 4)
        drawBucket();
    DrawAnimationAt(animation, false, offset);
    if (arrow <= 4)
        drawBucket();
}

// A set _feedHenEffect means that this throw has begun. It is filled on the start frame, moved
// along the path on later frames and cleared outside the flight, so a repeated animation can throw
// again. It stays set after the grain runs out, which keeps draws resting on the start frame from
// throwing twice.
void LittlePeople::UpdateFeedHenEffect()
{
    const auto stopGrain = [this] { StopFeedHenEffect(); };
    Render::StreamingAnimation* animation = _currentAnim == kFeedHenAnim ? StayAnimation(kFeedHenAnim) : nullptr;
    auto path = _feedHenPaths.find(kFeedHenAnim);
    // Without the animation or its flight path no grain flies.
    if (!animation || path == _feedHenPaths.end()) {
        stopGrain();
        return;
    }
    const int frame = animation->currentFrame;
    // The path point is mirrored before it is moved to his place. A path x of 150 ends at his x
    // plus 40; mirrored it becomes 70 and ends at his x minus 40.
    const auto grainAt = [&](float t) {
        FPoint q = path->second.getGlobalFrame(t);
        if (_mirrored)
            q.x = kFrameWidth - q.x;
        return FPoint(x + q.x + kHandPicture.x, y + q.y + kHandPicture.y);
    };
    if (frame == kGrainStart && !_feedHenEffect) {
        _feedHenEffect = _bodyEffects.AddEffect("FeedHen");
        if (!_feedHenEffect)
            return;
        const FPoint at = grainAt(0.0f);
        _feedHenEffect->setPosition(at);
        _feedHenEffect->Reset();
        Message start("StartFeedHen");
        start.getVariables().setPoint("pos", IPoint(static_cast<int>(at.x), static_cast<int>(at.y - 50.0f)));
        start.getVariables().setInt("arrow", 7);
        if (hallInstance)
            hallInstance->AcceptMessage(start);
    } else if (kGrainStart < frame && frame <= kGrainEnd && _feedHenEffect) {
        // The grain may have run out and been thrown away already.
        if (ParticleEffect* grain = _bodyEffects.Held(_feedHenEffect))
            grain->setPosition(grainAt(static_cast<float>(frame - kGrainStart) / kGrainEnd));
    } else if (frame != kGrainStart) {
        stopGrain();
    }
}
