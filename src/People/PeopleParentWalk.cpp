// The person's walk along its route, one frame at a time: the speed factor
// easing toward the walk's own, the progress along the segment, the corners
// cut on a short curve, the arrow kept in step, and the step sounds; and
// the animals' random points of their webs and their gaits' frames.
#include <algorithm>

#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "People/PeopleParent.h"
#include "math/FPoint.h"
#include "math/Random.h"

namespace {

// Progress factor of a walk style against a plain walk.
float StyleFactor(int walkStyle)
{
    switch (walkStyle) {
    case 4: // run
    case 5: // hen chase
        return 3.0f;
    case 6: // slink
        return 0.3f;
    case 3: // broom walk
        return 0.4f;
    default:
        return 1.0f;
    }
}

// Share of a segment's progress over which a corner is rounded, per unit
// of segment speed: about 5 pixels each side at 75 pixels a second.
constexpr float kCornerShare = 0.07f;

// The walk frames a step falls on.
constexpr int kStepFrames[] = {2, 15};

} // namespace

void PeopleParent::UpdateWalk(float dt)
{
    if (_walking) {
        if (_walkSpeed < _walkSpeedTarget)
            _walkSpeed = std::min(_walkSpeed + dt, _walkSpeedTarget);
        else
            _walkSpeed = std::max(_walkSpeed - dt, _walkSpeedTarget);
    } else {
        _walkSpeed = 1.0f;
        _walkSpeedTarget = 1.0f;
    }
    const float step = dt * _walkSpeed;

    _nextArrow = -1;
    if (_route.size() < 2) {
        _walking = false;
        _prevArrow = _nextArrow = -1;
        return;
    }
    _walking = true;
    _animClock = 0.0f;
    _segmentArrow = _route[0].arrow;
    _nextArrow = _route[1].arrow;
    _segmentProgress += step * _route[0].speed * StyleFactor(_walkStyle);
    _nodeHeight = static_cast<float>(_route[1].h);

    if (_segmentProgress >= 1.0f) {
        // A segment too short to walk is passed without carrying anything
        // over into the next one.
        if (_route[0].speed >= 10.0f) {
            _segmentProgress = 0.0f;
        } else {
            // The ground walked past the corner is the same on the next
            // segment: its progress is rescaled by the two segments' speeds.
            const float past = _segmentProgress - static_cast<float>(static_cast<int>(_segmentProgress));
            const bool next = _route.size() > 2 && _route[0].speed > 0.0f;
            _segmentProgress = next ? past * _route[1].speed / _route[0].speed : past;
        }
        _prevArrow = _segmentArrow;
        _lastRoutePoint = _route[0];
        _route.erase(_route.begin());
        if (_route.size() < 2) {
            const IPoint end = _route[0].ScreenPoint();
            x = static_cast<float>(end.x);
            y = static_cast<float>(end.y);
            _segmentArrow = _nextArrow = -1;
            _walking = false;
            return;
        }
        _segmentArrow = _nextArrow;
        _nextArrow = _route[1].arrow;
    }

    const RoutePoint& a = _route[0];
    const RoutePoint& b = _route[1];
    const float p = _segmentProgress;
    FPoint position = LerpPoint(a.ScreenPoint(), b.ScreenPoint(), p);

    const float k = kCornerShare * a.speed;
    const bool nearEnd = p >= 1.0f - k && _nextArrow >= 0;
    const bool nearStart = p < k && _prevArrow >= 0;
    if (nearEnd) {
        if (_route.size() == 2) {
            const IPoint end = b.ScreenPoint();
            x = static_cast<float>(end.x);
            y = static_cast<float>(end.y);
            _segmentArrow = b.arrow;
            return;
        }
        const RoutePoint& c = _route[2];
        const float u = (p - (1.0f - k)) / k / 2.0f;
        const FPoint e = LerpPoint(a.ScreenPoint(), b.ScreenPoint(), (1.0f - k) + u * k);
        const FPoint f = LerpPoint(b.ScreenPoint(), c.ScreenPoint(), u * kCornerShare * b.speed);
        position = LerpPoint(e, f, u);
    } else if (nearStart) {
        const RoutePoint& l = _lastRoutePoint;
        const float u = p / k / 2.0f + 0.5f;
        const float kl = kCornerShare * l.speed;
        const FPoint e = LerpPoint(l.ScreenPoint(), a.ScreenPoint(), (1.0f - kl) + u * kl);
        const FPoint f = LerpPoint(a.ScreenPoint(), b.ScreenPoint(), u * k);
        position = LerpPoint(e, f, u);
    }
    x = position.x;
    y = position.y;

    if (_segmentArrow < 0)
        _segmentArrow = _arrow;
    else
        _arrow = _segmentArrow;
    SetWalkFrame(_segmentArrow, step * a.length * a.speed);
}

int PeopleParent::StepSoundNumber() const
{
    if (_inGarden)
        return 1;
    const IPoint cell = NearestNodeToPoint(GetPos());
    const PathWeb& nodes = Web().nodes;
    if (cell.x < 0 || cell.x >= static_cast<int>(nodes.size()) || cell.y < 0 ||
        cell.y >= static_cast<int>(nodes[cell.x].size()))
        return 1;
    return nodes[cell.x][cell.y].stepSound;
}

void PeopleParent::CueSteps(int frame, bool& latch, const std::string& prefix)
{
    if (std::find(std::begin(kStepFrames), std::end(kStepFrames), frame) == std::end(kStepFrames)) {
        latch = false;
        return;
    }
    if (latch)
        return;
    latch = true;
    MM::Manager& sound = MM::Manager::Instance();
    const int voice = sound.PlaySample(prefix + Core::IntToString(StepSoundNumber()), false);
    sound.SetSamplePan(voice, (x - 512.0f) / 512.0f);
}

namespace {

// Random walking: the range of cells drawn, the nearest a target may be
// (squared), the part of the screen it must lie in, and the draws made
// before the person gives up and stays where it is: a web with no cell to
// accept would otherwise keep it drawing for ever.
constexpr int kCellLow = 10;
constexpr int kCellHigh = 90;
constexpr int kNearestSquared = 10000;
constexpr int kTargetLeft = 30, kTargetRight = 780, kTargetBottom = 50, kTargetTop = 520;
constexpr int kRandomWalkTries = 1000;

// A draw within [low, high) cut to the first `size` indexes.
int DrawIndex(int size)
{
    const int high = std::min(kCellHigh, size);
    const int low = std::min(kCellLow, high - 1);
    return RandomBetween(std::max(0, low), high);
}

} // namespace

bool PeopleParent::QueueRandomWalks(int count, const std::string& phrase)
{
    const PathWeb& nodes = Web().nodes;
    for (int walk = 0; walk < count; ++walk) {
        IPoint target = GetPos();
        for (int tries = 0; tries < kRandomWalkTries && !nodes.empty(); ++tries) {
            const int i = DrawIndex(static_cast<int>(nodes.size()));
            const int j = DrawIndex(static_cast<int>(nodes[static_cast<std::size_t>(i)].size()));
            if (j < 0)
                continue;
            const IPoint cell(i, j);
            const PathNode& node = nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const IPoint p = NodeScreenPoint(cell);
            const int dx = p.x - static_cast<int>(x), dy = p.y - static_cast<int>(y);
            if (node.walkable && dx * dx + dy * dy > kNearestSquared && node.personNumber != kDog &&
                kTargetLeft <= p.x && p.x <= kTargetRight && kTargetBottom <= p.y && p.y <= kTargetTop &&
                !IsAtHeightEdge(cell)) {
                target = p;
                break;
            }
        }
        WalkTo(target.x, target.y, -1, 1.0f);
        AddStartMessageToLastAction(Message("SetBehaviour", "RandomWalking"));
        const float pause = RandomFloat(0.0f, 10.0f);
        if (pause >= 3.0f) {
            AddAction(pause, -1, false, false, 1.0f);
            AddStartMessageToLastAction(Message("TalkPhrase", phrase));
        }
    }
    return true;
}

// ---- the animals' random points and gaits

namespace {

// Rows (or columns) [first, end) of a line of `size` cells, cut to it; the
// whole line when it is shorter than the band's start.
struct CellRange
{
    int low, high;
};
CellRange RangeOf(int first, int end, std::size_t size)
{
    const int high = std::min(end, static_cast<int>(size));
    return {high > first ? first : 0, high};
}

} // namespace

bool PeopleParent::RandomBandPoint(const PathWeb& nodes, const WebBand& band, float minDistance, float maxDistance,
                                   float centreX, float centreY, IPoint& point) const
{
    const float cx = centreX == -1.0f ? x : centreX;
    const float cy = centreY == -1.0f ? y : centreY;
    const CellRange rows = RangeOf(band.firstRow, band.endRow, nodes.size());
    const auto columnsOf = [&](int i) {
        return RangeOf(band.firstColumn, band.endColumn, nodes[static_cast<std::size_t>(i)].size());
    };
    const auto candidate = [&](int i, int j) {
        const PathNode& node = nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        return node.walkable && IsAllowedForPerson(node.personNumber);
    };
    // The draws below end only when some cell can be drawn.
    bool any = false;
    for (int i = rows.low; i < rows.high && !any; ++i)
        for (int j = columnsOf(i).low; j < columnsOf(i).high && !any; ++j)
            any = candidate(i, j);
    if (!any)
        return false;
    int refused = 0;
    for (;;) {
        const int i = RandomBetween(rows.low, rows.high);
        const CellRange columns = columnsOf(i);
        if (columns.high <= columns.low)
            continue;
        const int j = RandomBetween(columns.low, columns.high);
        if (!candidate(i, j))
            continue;
        const PathNode& node = nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const IPoint p(node.x, node.y + node.h);
        const float dx = static_cast<float>(p.x) - cx, dy = static_cast<float>(p.y) - cy;
        const float squared = dx * dx + dy * dy;
        const bool inRange = minDistance * minDistance <= squared && squared <= maxDistance * maxDistance;
        if (!inRange && refused < band.mostRefusals) {
            ++refused;
            continue;
        }
        point = p;
        return true;
    }
}

void PeopleParent::AdvanceWalkFrames(const std::string& base, int arrow, float distance, bool running)
{
    const int drawn = arrow > 4 ? 8 - arrow : arrow;
    const std::vector<float>& rates = running ? _runAnimRates : _walkAnimRates;
    // Without a rate for the direction the frames stand still rather than
    // race through.
    if (drawn < 0 || drawn >= static_cast<int>(rates.size()) || rates[static_cast<std::size_t>(drawn)] <= 0.0f)
        return;
    AdvanceWalkAnims(base, distance / rates[static_cast<std::size_t>(drawn)]);
}

bool PeopleParent::WalkArrived()
{
    const PersonAction& walk = _actions.front();
    _walkTarget = walk.target;
    if (IsWalking())
        return false;
    if (walk.arrow >= 0) {
        _arrow = walk.arrow;
        _mirrored = false;
    }
    SnapToWholePixels();
    return true;
}
