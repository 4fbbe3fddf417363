// The dog's frame: its two draw passes, its update with the sounds and the
// sleep effect its animation frames cue, its answer to the mouse and the
// ball it links to.
#include "People/Dog.h"

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "People/AnimalSettings.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// The hover box: half its width, and its height above the dog's position.
constexpr int kHoverHalfWidth = 40;
constexpr int kHoverHeight = 50;

// A click is taken only this long after the last one.
constexpr float kClickPause = 2.0f;

// The frames of a bark pass that sound, one latch each.
const int kBarkFrames[3] = {3, 7, 12};

// Where the ball lies from the hand object's place when linked: in front of
// a dog facing arrow 1 there; and its depth.
const IPoint kLinkedBallShift(-33, -23);
constexpr float kLinkedBallDepth = 500.0f;

// The sleep effect stands beside the dog's head.
const FPoint kSleepShift(-15.0f, 10.0f);

bool DogActive(bool byDefault)
{
    return gameInfo && gameInfo->getLocalBool("ActiveDog", byDefault);
}

} // namespace

Dog::Dog(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kDog, inGarden)
{
    _defaultAnim = "Dog_Stand";
    _currentAnim = "Dog_Stand1";
    _personName = "Dog";
    currentPersons.dog = this;
    LoadSettings();
}

Dog::~Dog()
{
    // A pointer left here would reach a deleted dog from the scripts and
    // the scenes.
    if (currentPersons.dog == this)
        currentPersons.dog = nullptr;
    if (gardenDog == this)
        gardenDog = nullptr;
    if (hallDog == this)
        hallDog = nullptr;
}

// ---- drawing

void Dog::Draw()
{
    if (!DogActive(false))
        return;
    if (ResetIfPosed())
        return;
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    _groundEffects.DrawAll();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    DrawWalkOrStand();
    Render::device->PopMatrix();
    if (faded)
        Render::PopAlpha();
}

void Dog::DrawEffects()
{
    const bool faded = appearAlpha < 1.0f;
    if (faded)
        Render::PushAlpha(appearAlpha);
    _bodyEffects.DrawAll();
    if (faded)
        Render::PopAlpha();
}

// ---- the frame

void Dog::Update(float dt)
{
    // A dog switched off still takes clicks, so the pause between clicks
    // runs on while it stands still.
    _clickTimer += dt;
    if (!DogActive(false) || appearAlpha == 0.0f)
        return;
    if (_posed) {
        UpdatePosedAnim(dt);
        return;
    }
    _logicRanThisFrame = false;
    _sinceClick += dt;
    ChooseNextBehaviour();
    UpdateWalk(dt);
    RunCurrentAction(dt);
    PlayDigSound();
    UpdateSleepEffect();
    PlayBarkSounds();
    UpdateYBound();
}

void Dog::PlayDigSound()
{
    if (IsWalking())
        return;
    Render::StreamingAnimation* shown = CurrentAnimation();
    if (!shown || (_currentAnim != "Dog_Dig1" && _currentAnim != "Dog_Dig3"))
        return;
    if (shown->currentFrame != 0) {
        _barkLatches[0] = false;
        return;
    }
    if (_barkLatches[0])
        return;
    _barkLatches[0] = true;
    MM::Manager::Instance().PlaySample("Dog_Dig" + Core::IntToString(RandomBetween(1, 4)), false);
}

void Dog::UpdateSleepEffect()
{
    // The container drops a finished effect, so one it no longer holds is
    // forgotten rather than touched.
    if (_sleepEffect && !_bodyEffects.IsEffectActive(_sleepEffect))
        _sleepEffect = nullptr;
    if (_sleepEffect && _currentAnim != "Dog_Sleep1") {
        _sleepEffect->Finish();
        _sleepEffect = nullptr;
    } else if (!IsWalking() && _currentAnim == "Dog_Sleep1" && !_sleepEffect) {
        _sleepEffect = _bodyEffects.AddEffect("DogSleep");
        if (_sleepEffect) {
            _sleepEffect->setPosition(FPoint(x + kSleepShift.x, y + kSleepShift.y));
            _sleepEffect->Reset();
        }
    }
}

void Dog::PlayBarkSounds()
{
    if (IsWalking() || !Core::StartsWith(_currentAnim, "Dog_Laet"))
        return;
    Render::StreamingAnimation* shown = CurrentAnimation();
    if (!shown)
        return;
    const int frame = shown->currentFrame;
    for (int n = 0; n < 3; ++n) {
        if (frame != kBarkFrames[n]) {
            _barkLatches[n] = false;
        } else if (!_barkLatches[n]) {
            _barkLatches[n] = true;
            MM::Manager::Instance().PlaySample("ClickOnDog3", false);
        }
    }
}

// ---- the mouse and the scene's objects

void Dog::MouseMove(const IPoint& point)
{
    underMouse = false;
    highlighted = false;
    if (!DogActive(true))
        return;
    if (!_inGarden && InHallTableZone(x, y))
        return;
    // The box reaches from the position upward on the screen, whose y grows
    // upward: the pointer must be above the feet, not at their height.
    const int dx = point.x - static_cast<int>(x);
    const int dy = point.y - static_cast<int>(y);
    underMouse = -kHoverHalfWidth < dx && dx < kHoverHalfWidth && 0 < dy && dy < kHoverHeight;
    highlighted = underMouse;
}

bool Dog::MouseDown(const IPoint&)
{
    if (!underMouse || _clickTimer <= kClickPause)
        return false;
    if (_logicMode == kISpyMode) {
        VariableSet click;
        click.setFloat("TimeFromLastClick", _sinceClick);
        click.setString("namePers", name);
        ScriptCall("ClickInISpy", click);
        _sinceClick = 0.0f;
    } else if (_dialogPlace != 0) {
        AcceptMessage(Message("ClickInDialog", "Dog"));
    } else {
        _clickTimer = 0.0f;
        ScriptCall("ClickOnDog");
    }
    return true;
}

void Dog::MouseUp(const IPoint&) {}

void Dog::LinkObjects(GardenObjectMap& objects)
{
    PeopleObject& ball = Ball();
    auto found = objects.find("Ball");
    ball.sceneObject = found != objects.end() ? found->second : nullptr;
    if (!ball.sceneObject)
        return;
    ball.sceneObject->x = static_cast<float>(ball.position.x + kLinkedBallShift.x);
    ball.sceneObject->y = static_cast<float>(ball.position.y + kLinkedBallShift.y);
    ball.sceneObject->yBound = kLinkedBallDepth;
}

PeopleObject& Dog::Ball()
{
    // A ball the settings do not name lies where the linked one is put, in
    // front of a dog facing the settings' arrow.
    PeopleObject unread;
    unread.placement = AnimalSettings::kDogObjectArrow;
    return _handObjects.emplace("Ball", unread).first->second;
}

Message Dog::Query(const Message&)
{
    return Message();
}

void Dog::SaveSettings(TiXmlElement* element) const
{
    // The saved depth is its own, not the one a depth zone lent it.
    const_cast<Dog*>(this)->yBound = _baseYBound;
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Dog");
}

void Dog::SetPosition(const IPoint& point)
{
    // Moved away, the dog leaves the ball it carries where it stood rather
    // than out of sight.
    if (_handObject == "Ball") {
        const GardenObject* shown = Ball().sceneObject;
        PutBallDown(shown ? static_cast<int>(shown->yBound) : 0);
    }
    PeopleParent::SetPosition(point);
    if (_sleepEffect && _bodyEffects.IsEffectActive(_sleepEffect))
        _sleepEffect->Finish();
    _sleepEffect = nullptr;
}
