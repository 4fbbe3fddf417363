// The hen's frame: its construction and settings, its update and drawing,
// its answer to the mouse, the roost with the flight down from it, and the
// arrival after its purchase, the run in through the run points.
#include "People/Chicken.h"

#include <cmath>

#include <tinyxml.h>

#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "People/AnimalSettings.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "Chicken";

// The hover box: half its width and its height above the feet.
constexpr int kHoverHalfWidth = 40;
constexpr int kHoverHeight = 40;
// A click is taken only this long after the last one.
constexpr float kClickPause = 1.0f;

// Where a hen sits on the roost, in depth.
constexpr float kRoostDepth = -500.0f;
// A flight takes 0.8 seconds and rises 70 pixels over its middle.
constexpr float kFlightRate = 1.25f;
constexpr float kFlightArc = 70.0f;

// A bought hen waits out of sight by the gate, in this box.
constexpr float kArrivalLeft = 0.0f, kArrivalRight = 200.0f;
constexpr float kArrivalBottom = 600.0f, kArrivalTop = 650.0f;
// The coop's gate opens once the hen has passed this many run points.
constexpr int kCoopGateRunPoint = 4;
// A run point counts as passed this far before its x.
constexpr float kPassMargin = 10.0f;

} // namespace

Chicken::Chicken(const Core::XmlNode* element, const std::string& name, bool inGarden)
    : PeopleParent(element, name, kHens, inGarden)
{
    _stayAnimTimeScale = 1.0f;
    _defaultAnim = "Chicken_Look";
    _currentAnim = "Chicken_Look1";
    _personName = "Chicken";
    LoadSettings();
}

Chicken::~Chicken() = default;

void Chicken::LoadSettings()
{
    AnimalSettings settings;
    if (!settings.Read("Chicken"))
        return;
    TakeAnimalLooks(settings);
    _roostPoints = std::move(settings.roostPoints);
    _landPoints = std::move(settings.landPoints);
    _runPoints = std::move(settings.runPoints);
}

// ---- drawing

void Chicken::Draw()
{
    const bool faded = BeginPersonDrawing();
    if (IsWalking())
        DrawWalkAnim();
    else
        DrawAnimation();
    _bodyEffects.DrawAll();
    Render::device->PopMatrix();
    if (faded)
        Render::PopAlpha();
}

void Chicken::DrawEffects() {}

// ---- the frame

void Chicken::Update(float dt)
{
    if (_eatCooldown > 0.0f) {
        _eatCooldown -= dt;
        if (_eatCooldown < 0.0f)
            _eatCooldown = 0.0f;
    }
    if (_onRoost && _sitTimer >= 0.0f) {
        _sitTimer += dt;
        if (_sitTimer > _sitDuration)
            _sitTimer = -1.0f;
    }
    if (_blendProgress >= 0.0f) {
        _blendProgress += 4.0f * dt;
        if (_blendProgress >= 1.0f) {
            _blendProgress = -1.0f;
            _previousAnim = _currentAnim;
        }
    }
    if (!_onRoost && _baseYBound < 0.0f)
        _baseYBound = 0.0f;
    if (buying) {
        UpdateBuying(dt);
        return;
    }
    if (appearAlpha == 0.0f)
        return;
    _clickTimer += dt;
    UpdateFlight(dt);
    UpdateWalk(dt);
    RunCurrentAction(dt);
    if (_enteringCoop)
        UpdateCoopRun();
}

// ---- the mouse

void Chicken::MouseMove(const IPoint& point)
{
    underMouse = false;
    const int dx = point.x - static_cast<int>(x);
    const int dy = point.y - static_cast<int>(y);
    // The box stands on the feet and reaches up the screen, whose y grows
    // upward.
    if (_clickTimer > kClickPause && -kHoverHalfWidth < dx && dx < kHoverHalfWidth && 0 < dy && dy < kHoverHeight)
        underMouse = true;
    highlighted = underMouse;
}

bool Chicken::MouseDown(const IPoint&)
{
    if (_enteringCoop)
        return false;
    if (!underMouse || _onRoost)
        return false;
    _clickTimer = 0.0f;
    // The hover is over until the pause has passed, so a second press
    // without a move in between is no click either.
    underMouse = false;
    highlighted = false;
    FastFinishCurrentBehaviuor(true);
    PlayAnim("Chicken_Jump", 1.0f, 1);
    MM::Manager::Instance().PlaySample("ChickenActive", false);
    return true;
}

void Chicken::MouseUp(const IPoint&) {}

Message Chicken::Query(const Message&)
{
    return Message();
}

void Chicken::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Chicken");
}

// ---- the roost and the flight

bool Chicken::CanRoost(int roost)
{
    if (roost < 0 || roost >= static_cast<int>(_roostPoints.size())) {
        Core::LogError(kLogTitle, name + ": there is no roost " + Core::IntToString(roost) + " of " +
                                      Core::IntToString(static_cast<int>(_roostPoints.size())) +
                                      " to sit on; she stays where she is");
        return false;
    }
    if (_landPoints.empty()) {
        Core::LogError(kLogTitle, name + ": the settings give no \"Land\" point to fly down to; she stays where she is");
        return false;
    }
    return true;
}

void Chicken::SitOnRoost(float sitTime, int roost)
{
    if (!CanRoost(roost))
        return;
    _savedYBound = _baseYBound;
    _baseYBound = kRoostDepth;
    _sitDuration = sitTime;
    _sitTimer = 0.0f;
    const FPoint p = _roostPoints[static_cast<std::size_t>(roost)];
    _flyEnd = p;
    x = p.x;
    y = p.y;
    _flyStart = _landPoints[static_cast<std::size_t>(RandomBetween(0, static_cast<int>(_landPoints.size())))];
    _onRoost = true;
}

void Chicken::FlyDown()
{
    StartFlight(_flyEnd, _flyStart, _savedYBound);
}

void Chicken::StartFlight(const FPoint& from, const FPoint& to, float depth)
{
    // The points may be the hen's own flight points, which change below.
    const FPoint a = from, b = to;
    _savedYBound = _baseYBound;
    _flyTargetYBound = depth;
    if (!_onRoost)
        _baseYBound = depth;
    _flyStart = a;
    _flyEnd = b;
    _flying = true;
    _flyProgress = 0.0f;
}

void Chicken::UpdateFlight(float dt)
{
    if (!_flying)
        return;
    const float t = _flyProgress + kFlightRate * dt;
    _flyProgress = t;
    if (t < 1.0f) {
        const float s = ease(t, 0.0f, 1.0f);
        x = Lerp(_flyStart.x, _flyEnd.x, s);
        y = Lerp(_flyStart.y, _flyEnd.y, s) + kFlightArc * std::sin(t * 3.1415927f);
        return;
    }
    _arrow = 1;
    _mirrored = false;
    _flying = false;
    _onRoost = !_onRoost;
    _baseYBound = _flyTargetYBound;
}

// ---- the arrival

void Chicken::StartBuying(bool on, float pause)
{
    if (!on)
        return;
    GardenObject::StartBuying(true, pause);
    appearAlpha = 0.0f;
    _savedYBound = _baseYBound;
    if (_runPoints.empty()) {
        Core::LogError(kLogTitle, name + ": the settings give no \"Run\" point; she arrives where she stands");
        return;
    }
    _baseYBound = _runPoints.front().z;
    yBound = _baseYBound;
    x = RandomFloat(kArrivalLeft, kArrivalRight);
    y = RandomFloat(kArrivalBottom, kArrivalTop);
}

void Chicken::UpdateBuying(float dt)
{
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        return;
    }
    buyProgress += dt * buyTimeScale;
    if (buyProgress < 1.0f)
        return;
    buyProgress = 0.0f;
    buyCountdown = 0.0f;
    buying = false;
    _enteringCoop = true;
    _coopOpenSent = false;
    FastFinishCurrentBehaviuor(false);
    appearAlpha = 1.0f;
    SendToHallWidget(Message("GateOpen"));
    StartCoopRun();
}

void Chicken::StartCoopRun()
{
    for (const math::Vector3& point : _runPoints) {
        const int rx = static_cast<int>(point.x) + RandomBetween(-5, 5);
        const int ry = static_cast<int>(point.y) + RandomBetween(-15, 15);
        AddRunAction(rx, ry, -1, 0.7f);
    }
}

void Chicken::UpdateCoopRun()
{
    const std::size_t count = _runPoints.size();
    std::size_t passed = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!(x > _runPoints[k].x - kPassMargin))
            continue;
        if (k + 1 < count)
            _baseYBound = _runPoints[k + 1].z;
        ++passed;
        if (passed == kCoopGateRunPoint && !_coopOpenSent) {
            _coopOpenSent = true;
            SendToHallWidget(Message("CoopOpen"));
        }
    }
    if (passed != count)
        return;
    _baseYBound = _savedYBound;
    _enteringCoop = false;
    RunRandomWalking(RandomBetween(1, 3));
}

void Chicken::SendToHallWidget(const Message& message)
{
    if (Core::guiManager.hasLayer("Hall") && SendToLayerWidget("Hall", "Hall", message))
        return;
    Core::LogError(kLogTitle, name + ": no widget \"Hall\" of the layer \"Hall\" to take \"" +
                                  message.getPublisher() + "\"");
}
