// The bird's making and saving, the flock's commands and the mouse.
#include "Scene/Bird.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "MM/Manager.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/GardenLeaves.h"
#include "Scene/ScenePan.h"
#include "Scene/SceneXml.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "Bird";

Render::Texture* Picture(const std::string& id, bool clamped)
{
    Render::Texture* picture = Core::ResourceManagerImpl::Instance().GetTexture(id);
    if (picture && clamped)
        picture->SetAddressMode(1);
    return picture;
}

// Logs a missing child and returns null, which FloatPlace and IntPlace turn into (0, 0), so
// loading goes on.
const Core::XmlNode* RequiredChild(const Core::XmlNode* element, const char* name)
{
    const Core::XmlNode* child = element ? element->first_node(name) : nullptr;
    if (!child)
        Core::LogError(kLogTitle, "missing \"" + std::string(name) + "\" in " + Scene::ElementText(element));
    return child;
}

FPoint FloatPlace(const Core::XmlNode* element, const char* name)
{
    const Core::XmlNode* child = RequiredChild(element, name);
    if (!child)
        return FPoint(0.0f, 0.0f);
    return FPoint(Core::StrToFloat(Scene::RequiredAttr(child, "x", kLogTitle)),
                  Core::StrToFloat(Scene::RequiredAttr(child, "y", kLogTitle)));
}

FPoint IntPlace(const Core::XmlNode* element, const char* name)
{
    const Core::XmlNode* child = RequiredChild(element, name);
    if (!child)
        return FPoint(0.0f, 0.0f);
    return FPoint(static_cast<float>(Core::StrToInt(Scene::RequiredAttr(child, "x", kLogTitle))),
                  static_cast<float>(Core::StrToInt(Scene::RequiredAttr(child, "y", kLogTitle))));
}

void SavePlace(TiXmlElement* bird, const char* name, const FPoint& place)
{
    // LinkEndChild takes over the new element, so it is not deleted here, and returns it as a
    // node, hence ToElement.
    TiXmlElement* child = bird->LinkEndChild(new TiXmlElement(name))->ToElement();
    child->SetAttribute("x", Core::FloatToStreamString(place.x));
    child->SetAttribute("y", Core::FloatToStreamString(place.y));
}

} // namespace

Bird::Bird(const Core::XmlNode* element, const std::string& name_, int birdType_, std::vector<PointSet>* pointSets_,
           std::vector<GardenLeaves*>* branches_)
    : GardenObject(name_), birdType(birdType_), pointSets(pointSets_), branches(branches_)
{
    number = Scene::RequiredAttr(element, "Number", kLogTitle);
    wingInner = Picture("#BirdRight" + number, true);
    wingOuter = Picture("#BirdRightRight" + number, true);
    body = Picture("#BirdBody" + number, true);
    stand = Picture("#BirdStand" + number, true);
    head = Picture("#BirdHead" + number, true);
    headLeft = Picture("#BirdHeadLeft" + number, true);
    shadow = Picture("BirdShadow", false);
    letter = Picture("BirdMessage", false);
    flapSpeed = Core::StrToFloat(Scene::RequiredAttr(element, "timeScale", kLogTitle));
    size = Core::StrToFloat(Scene::RequiredAttr(element, "size", kLogTitle));
    posCenter = FloatPlace(element, "posCenter");
    posWing = FloatPlace(element, "posWing");
    posWing2 = FloatPlace(element, "posWing2");
    posHead = IntPlace(element, "posHead");
    posHeadLeft = IntPlace(element, "posHeadLeft");
    posHeadRight = IntPlace(element, "posHeadRight");
    posStandShadow = IntPlace(element, "posStandShadow");
    effName = Scene::RequiredAttr(element, "effName", kLogTitle);

    wingPhase = RandomFloatBetween(0.0f, 7.0f);
    // Each pair of points bounds a line beyond one side of the screen, all with z at -1000. They
    // have to be filled before the starting place is drawn from them below.
    offScreenStarts[0] = math::Vector3(-100.0f, 0.0f, -1000.0f);
    offScreenEnds[0] = math::Vector3(-10.0f, 800.0f, -1000.0f);
    offScreenStarts[1] = math::Vector3(0.0f, 810.0f, -1000.0f);
    offScreenEnds[1] = math::Vector3(1024.0f, 800.0f, -1000.0f);
    offScreenStarts[2] = math::Vector3(1040.0f, 0.0f, -1000.0f);
    offScreenEnds[2] = math::Vector3(1100.0f, 800.0f, -1000.0f);
    offScreenStarts[3] = math::Vector3(0.0f, -50.0f, -1000.0f);
    offScreenEnds[3] = math::Vector3(1024.0f, -10.0f, -1000.0f);

    const math::Vector3 start = RandomOffScreenPoint();
    x = start.x;
    y = start.y;
    yBound = -1000.0f;
    landingPoint = hopStart = start;
}

Bird::~Bird() = default;

math::Vector3 Bird::RandomOffScreenPoint() const
{
    const int edge = RandomBetween(0, 4);
    const float t = RandomFloatBetween(0.0f, 1.0f);
    return math::lerpVector3(offScreenStarts[edge], offScreenEnds[edge], t);
}

// Gives degrees from -90 to 270. atan covers only directions with growing x, so 180 is added for
// falling x: from (0, 0) to (-1, 1) it is -45 + 180 = 135. A vertical line gets 90 or -90 without
// a division by zero, and two equal points give -90.
float Bird::HeadingOf(float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    float h;
    if (dx != 0.0f) {
        h = std::atan(dy / dx) * 180.0f / 3.1415927f;
        if (dx < 0.0f)
            h += 180.0f;
    } else {
        h = dy > 0.0f ? 90.0f : -90.0f;
    }
    if (h > 270.0f)
        h -= 360.0f;
    if (h < -90.0f)
        h += 360.0f;
    return h;
}

// Null stands for a missing list or an index outside it, so the -1 of FindPointSet may be passed
// in. The pointer leads into the vector and holds only until that is resized.
PointSet* Bird::Set(int index) const
{
    if (!pointSets || index < 0 || index >= static_cast<int>(pointSets->size()))
        return nullptr;
    return &(*pointSets)[static_cast<std::size_t>(index)];
}

bool Bird::AnySetAvailable() const
{
    if (!pointSets)
        return false;
    for (const PointSet& set : *pointSets)
        if (set.IsAvailable())
            return true;
    return false;
}

void Bird::SaveSettings(TiXmlElement* element) const
{
    // The bird gets a "Bird" child of its own with the names the constructor reads, so it can be
    // loaded again; only its type reaches the constructor as an argument instead.
    TiXmlElement* bird = element->LinkEndChild(new TiXmlElement("Bird"))->ToElement();
    bird->SetAttribute("Number", number.empty() ? std::string("0") : number);
    bird->SetAttribute("type", birdType);
    bird->SetAttribute("timeScale", Core::FloatToStreamString(flapSpeed));
    bird->SetAttribute("size", Core::FloatToStreamString(size));
    bird->SetAttribute("effName", effName);
    SavePlace(bird, "posCenter", posCenter);
    SavePlace(bird, "posStandShadow", posStandShadow);
    SavePlace(bird, "posWing", posWing);
    SavePlace(bird, "posWing2", posWing2);
    SavePlace(bird, "posHead", posHead);
    SavePlace(bird, "posHeadLeft", posHeadLeft);
    SavePlace(bird, "posHeadRight", posHeadRight);
}

void Bird::SendToPointSet(int setIndex_, int placeIndex_, float& spacingInOut)
{
    // A refused call leaves spacingInOut as it was, a successful one returns it raised by 0.25 or
    // more, and at 1 no further bird is taken. Steps of 0.25 are exact in floating point, so the
    // == tests hold.
    if (raining || state == kLanding || spacingInOut == 1.0f || letterMode)
        return;
    spacing = spacingInOut;
    setIndex = setIndex_;
    placeIndex = placeIndex_;
    PointSet* set = Set(setIndex);
    // The list the set uses now is the one the bird chose; a later change
    // of it sends the bird away while it lands.
    if (set)
        listIndex = set->GetListIndex();
    // On a segment shorter than 70 the middle is passed over: 0.5 becomes 0.75, the caller gets
    // back 1, and its next call with that value is refused.
    if (set && set->GetSegmentLength(placeIndex) < 70.0f && spacing == 0.5f)
        spacing = 0.75f;
    sent = true;
    // Remembered before state changes, because BuildPath needs it further down.
    const bool fromPerch = state == kPerched;
    if (fromPerch) {
        pathPosition = 0.0f;
        state = kTakingOff;
        LeaveBranch();
        headPose = 0;
        glideTimer = -2.0f;
    } else if (state == kFlying) {
        pathPosition = 0.0f;
    }
    const math::Vector3 place = set ? set->GetPointNear(spacing, placeIndex) : math::Vector3();
    if (place.x == 0.0f && place.y == 0.0f) {
        Reset();
        return;
    }
    landingPoint = place;
    const float length = BuildPath(fromPerch);
    // The speed is the share of the path that 100 units make up: a length of 400 gives 0.25.
    // takeOffShare is then 0.1, which stands for 40 units.
    pathSpeed = 100.0f / length;
    takeOffShare = pathSpeed * 0.4f;
    spacingInOut = spacing + 0.25f;
}

int Bird::FindPointSet(const std::string& setName) const
{
    int found = -1;
    if (!pointSets)
        return found;
    // The search goes on after a match, so the last available set of that name wins, and -1 means
    // none. DeliverLetter instead takes the first "Fence" and does not ask whether it is
    // available.
    for (std::size_t i = 0; i < pointSets->size(); ++i)
        if ((*pointSets)[i].GetName() == setName && (*pointSets)[i].IsAvailable())
            found = static_cast<int>(i);
    return found;
}

int Bird::RandomPointIndex(int index) const
{
    const PointSet* set = Set(index);
    return RandomBetween(0, set ? set->Count() : 0);
}

void Bird::Reset()
{
    // In letter mode a bird cannot be disturbed in letter states 1 and 3; MouseDown makes the same
    // test before it calls.
    if (!active || (letterMode && (letterState == 1 || letterState == 3)))
        return;
    // Asked before state is overwritten, since here only a landing that is broken off startles the
    // bird.
    if (state == kLanding)
        startled = true;
    pathPosition = 0.0f;
    state = kPerched;
    sitTimer = 0.0f;
    FadeOutSong();
}

void Bird::StartRain()
{
    if (!active)
        return;
    // Stays set until EndRain, even if Reset declines to act, and meanwhile SendToPointSet refuses
    // to send the bird anywhere.
    raining = true;
    Reset();
}

void Bird::EndRain()
{
    if (!active)
        return;
    raining = false;
    Reset();
}

void Bird::LeavePointSet(const std::string& purchase, bool includingLanding)
{
    if (!active)
        return;
    // With includingLanding a bird still coming down counts as well; without it, only a perched
    // one that has not been sent.
    const bool sits = includingLanding ? (state == kPerched || state == kLanding) : (state == kPerched && !sent);
    if (!sits || purchase == "Trees")
        return;
    const PointSet* set = Set(setIndex);
    if (set && set->GetName() == purchase)
        Reset();
}

void Bird::DeliverLetter()
{
    if (active && (letterState == 0 || letterState == 1))
        return;
    letterMode = true;
    setIndex = 0;
    int fence = -1;
    if (pointSets)
        for (std::size_t i = 0; i < pointSets->size() && fence < 0; ++i)
            if ((*pointSets)[i].GetName() == "Fence")
                fence = static_cast<int>(i);
    if (fence < 0 || (*pointSets)[static_cast<std::size_t>(fence)].GetPointName(placeIndex).empty()) {
        // No letter to carry: a letter mode left on would steer the bird's
        // later flights.
        Core::LogError(kLogTitle, "no \"Fence\" place " + std::to_string(placeIndex) +
                                      " to bring the letter to; the bird stays away");
        letterMode = false;
        active = false;
        return;
    }
    PointSet& set = (*pointSets)[static_cast<std::size_t>(fence)];
    // Brings an absent bird into play to the right of the screen, at 1099 against a width of 1024.
    // Setting sent makes LeavePointSet pass it over unless landing birds are included.
    if (!active) {
        active = true;
        sitTimer = 0.0f;
        state = kPerched;
        x = 1099.0f;
        y = RandomFloatBetween(300.0f, 400.0f);
        hopStart = math::Vector3(x, y, 0.0f);
        yBound = -200.0f;
        letterState = 1;
        sent = true;
        spacing = 0.5f;
        setIndex = fence;
        listIndex = set.GetListIndex();
        if (!set.GetPointName(placeIndex).empty()) {
            landingPoint = set.GetPointNear(RandomFloatBetween(0.0f, 1.0f), 0);
            set.SetFree(false);
        } else {
            active = false;
        }
    }
    path.Clear();
    // Both keys lie beyond the right edge, so the bird approaches the screen from outside. Its
    // heading of 225 is what HeadingOf gives when x and y fall by the same amount.
    path.addKey(math::Vector3(1300.0f, 200.0f, -1000.0f));
    path.addKey(math::Vector3(1054.0f, 200.0f, -1000.0f));
    path.CalculateGradient(false);
    pathSpeed = takeOffShare = 1.0f / 3.0f;
    pathPosition = 0.0f;
    heading = landingHeading = 225.0f;
    headPose = 0;
    state = kLanding;
    // Runs the landing code once with no time passed, so it has to come after the path, speed,
    // heading and state are set.
    UpdateLanding(0.0f);
    MM::Manager& sound = MM::Manager::Instance();
    wingVoice = sound.Play("BirdLetter", true, 0.0f, false, 1.0f);
    if (wingVoice >= 0)
        sound.SetSamplePan(wingVoice, 1.0f);
}

void Bird::Sing()
{
    songTimer = RandomFloatBetween(0.4f, 0.7f);
    const std::string n = std::to_string(RandomBetween(1, 4));
    // The notes rise where the beak points: the first kind to the right of
    // the bird, the second to its left.
    const bool front = FacingLeft() ? headPose == 1 : headPose != 1;
    // A headPose of 1 turns the beak against the way the bird faces. At x = 500, facing left in
    // another pose, it sings a "BirdSong2" effect at 492; with pose 1 it sings "BirdSong1" at 508.
    const std::string effect = (front ? "BirdSong1" : "BirdSong2") + n;
    const float at = front ? x + 8.0f : x - 8.0f;
    if (ParticleEffect* notes = effects.AddEffect(effect)) {
        notes->setPosition(FPoint(at, y + 15.0f));
        notes->Reset();
    }
}

void Bird::MouseMove(const IPoint& point)
{
    underMouse = false;
    if (!active)
        return;
    if (state == kPerched) {
        if (!stand)
            return;
        // Turns the mouse point into a pixel of the standing picture: a bird at (300, 200) with
        // posCenter (40, 30) and the mouse at (300, 209) gives (40, 30). The bounds are tested
        // before IsTransparent, which is asked only about pixels inside the picture.
        const int px = static_cast<int>(point.x - x + posCenter.x);
        const int py = static_cast<int>(point.y - (y + 9.0f) + posCenter.y);
        const IRect size_ = stand->GetBitmapRect();
        underMouse = 0 < px && px < size_.width && 0 < py && py < size_.height && !stand->IsTransparent(px, py);
        return;
    }
    // Off the perch a small box around the bird replaces the picture test: at x = 300 the mouse
    // hits from 291 to 309.
    const int left = static_cast<int>(x) - 10;
    const int bottom = static_cast<int>(y + 9.0f) - 10;
    underMouse = 0 < point.x - left && point.x - left < 20 && 0 < point.y - bottom && point.y - bottom < 20;
}

bool Bird::MouseDown(const IPoint& point)
{
    if (!active || (letterMode && (letterState == 1 || letterState == 3)) ||
        Core::inputState.IsRightButtonDown() || !IsUnderMouse())
        return false;
    Reset();
    // Reset marks only a bird caught while landing; a click startles it in other states too, so
    // the flag is set here as well.
    startled = true;
    MM::Manager& sound = MM::Manager::Instance();
    const int voice = sound.PlaySample("ClickOnBird" + std::to_string(RandomBetween(1, 8)), false);
    sound.SetSamplePan(voice, Scene::ScreenPan(x));
    if (ParticleEffect* effect = effects.AddEffect(effName)) {
        effect->setPosition(FPoint(static_cast<float>(point.x), static_cast<float>(point.y)));
        effect->Reset();
    }
    return true;
}
