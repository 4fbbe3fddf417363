// The walker's route search: the nodes a point stands on, the flood fill of
// a copy of the scene's web, the back track along falling distances, the
// search for an equally short path with fewer turns, and the route of
// points the person walks, with its arrows, lengths and speeds.
#include <cmath>
#include <cstdlib>

#include "People/PersParent.h"
#include "math/MathUtils.h"

namespace {

// Distances of nodes the flood fill has not reached.
constexpr float kUnreached = 10000.0f;
constexpr float kReachable = 9999.0f;
const float kDiagonal = std::sqrt(2.0f);

// What one search works on, kept from search to search so that a search
// of a web of the same shape allocates nothing: the copy of the scene's web
// that takes the search's marks, and the flood fill's list. Every walker
// uses the same one; searches run one at a time on the main thread.
struct SearchScratch
{
    PathWeb web;
    std::vector<IPoint> list;
};

SearchScratch& Scratch()
{
    static SearchScratch scratch;
    return scratch;
}

inline bool Inside(const PathWeb& web, const IPoint& cell)
{
    return cell.x >= 0 && cell.x < static_cast<int>(web.size()) && cell.y >= 0 &&
           cell.y < static_cast<int>(web[cell.x].size());
}

PathNode& At(PathWeb& web, const IPoint& cell)
{
    return web[cell.x][cell.y];
}

// The neighbour in a direction, passing over the nodes not in use; false
// when the step leaves the web first.
inline bool NeighbourPassingOver(const PathWeb& web, const IPoint& from, const IPoint& step, IPoint& neighbour)
{
    IPoint cell = from + step;
    for (;;) {
        if (!Inside(web, cell))
            return false;
        if (!web[cell.x][cell.y].notUsed)
            break;
        cell = cell + step;
    }
    neighbour = cell;
    return true;
}

float StepCost(const IPoint& step)
{
    return step.x == 0 || step.y == 0 ? 1.0f : kDiagonal;
}

bool WithinOneCell(const IPoint& a, const IPoint& b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

float Distance(const IPoint& a, const IPoint& b)
{
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

const PathWeb& PersParent::SearchWeb()
{
    return Scratch().web;
}

IPoint PersParent::NearestNodeToPoint(const IPoint& point) const
{
    const PathWeb& web = Web().nodes;
    IPoint best(0, 0);
    float bestDistance = 10000.0f;
    bool haveFallback = false;
    IPoint fallback;
    int fallbackDistance = 0;
    for (int i = 0; i < static_cast<int>(web.size()); ++i)
        for (int j = 0; j < static_cast<int>(web[i].size()); ++j) {
            const PathNode& node = web[i][j];
            const float dx = static_cast<float>(node.x - point.x);
            const float dy = static_cast<float>(node.y + node.h - point.y);
            const float d = dx * dx + dy * dy;
            if (!(d < bestDistance) || (!_inGarden && node.notUsed))
                continue;
            if (_inGarden || node.walkable) {
                bestDistance = d;
                best = IPoint(i, j);
            } else {
                // The last one met counts.
                haveFallback = true;
                fallback = IPoint(i, j);
                fallbackDistance = static_cast<int>(d);
            }
        }
    if (haveFallback && static_cast<float>(fallbackDistance) < bestDistance && bestDistance > 150.0f)
        return fallback;
    return best;
}

IPoint PersParent::NearestFreeNode(const IPoint& cell, bool reachedOnly) const
{
    return NearestFreeNodeOn(Web().nodes, cell, reachedOnly);
}

IPoint PersParent::NearestFreeNodeOn(const PathWeb& web, const IPoint& cell, bool reachedOnly) const
{
    if (Inside(web, cell)) {
        const PathNode& node = web[cell.x][cell.y];
        if (node.walkable && !node.notUsed && (node.reached || !reachedOnly))
            return cell;
    }
    long long best = 1000000;
    IPoint found = cell;
    for (int i = 0; i < static_cast<int>(web.size()); ++i)
        for (int j = 0; j < static_cast<int>(web[i].size()); ++j) {
            const PathNode& node = web[i][j];
            if (!node.walkable || node.notUsed || !IsAllowedForPerson(node.personNumber) ||
                (reachedOnly && !node.reached))
                continue;
            const long long di = i - cell.x;
            const long long dj = j - cell.y;
            const long long d = di * di + dj * dj;
            if (d < best) {
                best = d;
                found = IPoint(i, j);
            }
        }
    return found;
}

float PersParent::AngleDegrees(float x, float y)
{
    float radians;
    if (x == 0.0f)
        radians = y > 0.0f ? 1.570795f : -1.570795f;
    else {
        radians = std::atan(y / x);
        if (x < 0.0f)
            radians += 3.14159f;
    }
    float degrees = radians * 180.0f / 3.14159f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

int PersParent::ArrowOfAngle(int a)
{
    if (a >= 345 || a <= 14)
        return 6;
    if (a <= 59)
        return 5;
    if (a <= 119)
        return 4;
    if (a <= 164)
        return 3;
    if (a <= 194)
        return 2;
    if (a <= 239)
        return 1;
    if (a <= 299)
        return 0;
    return 7;
}

int PersParent::ArrowOfSegment(const IPoint& from, const IPoint& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Wrapped before it is cut to whole degrees, so that below the x-axis
    // the arrow changes at the same degree as above it.
    double degrees = std::atan2(dy, dx) * 180.0 / M_PI;
    if (degrees < 0.0)
        degrees += 360.0;
    return ArrowOfAngle(static_cast<int>(degrees));
}

int PersParent::DirectionOfStep(int di, int dj)
{
    for (int d = 0; d < 8; ++d)
        if (kDirections[d].x == di && kDirections[d].y == dj)
            return d;
    return -1;
}

bool PersParent::CanStepOn(const PathNode& node) const
{
    return node.reached && node.walkable && IsAllowedForPerson(node.personNumber);
}

void PersParent::FindPath(const IPoint& start, const IPoint& target)
{
    const IPoint s = NearestFreeNode(NearestNodeToPoint(start), false);
    IPoint t = NearestFreeNode(NearestNodeToPoint(target), false);

    SearchScratch& scratch = Scratch();
    scratch.web = Web().nodes;
    PathWeb& web = scratch.web;
    // A web with no node to stand on (none at all, or none walkable) gives
    // no cell to search from: the person walks straight, as a direct walk.
    if (!Inside(web, s) || !Inside(web, t) || !At(web, s).walkable || !At(web, t).walkable) {
        StraightRoute(start, target);
        return;
    }

    _foundPath.clear();
    if (_directWalk) {
        _foundPath.push_back(s);
        _foundPath.push_back(t);
        BuildRoute(start, target);
        return;
    }

    // The purchase maps change the scene's web for the next search; this
    // one goes on over the copy just taken.
    ApplyPurchaseWalkMaps();
    ApplyPurchaseSoundMaps();
    for (std::vector<PathNode>& row : web)
        for (PathNode& node : row) {
            node.searchDistance = kUnreached;
            node.reached = false;
        }

    FloodFrom(s);
    t = NearestFreeNodeOn(web, t, true);
    BackTrack(s, t);

    // The same length (within 0.1) with fewer turns is better.
    int turns = 0;
    float length = 0.0f;
    IPoint previousStep(0, 0);
    for (std::size_t k = 1; k < _foundPath.size(); ++k) {
        const IPoint step = _foundPath[k] - _foundPath[k - 1];
        if (k == 1 || step != previousStep)
            ++turns;
        length += step.x == 0 || step.y == 0 ? 1.0f : kDiagonal;
        previousStep = step;
    }
    _bestTurns = turns;
    _bestLength = length + 0.1f;
    _workingPath.clear();
    _workingPath.push_back(t);
    const int backTrackTurns = _bestTurns;
    SearchFewestTurns(s, 0.0f, 0);
    if (_bestTurns < backTrackTurns) {
        // Found from the target toward the start.
        for (std::size_t a = 0, b = _foundPath.size() - 1; a < b; ++a, --b)
            std::swap(_foundPath[a], _foundPath[b]);
    }
    BuildRoute(start, target);
}

void PersParent::FloodFrom(const IPoint& start)
{
    PathWeb& web = Scratch().web;
    std::vector<IPoint>& list = Scratch().list;
    list.clear();
    At(web, start).searchDistance = 0.0f;
    list.push_back(start);
    for (std::size_t next = 0; next < list.size(); ++next) {
        const IPoint c = list[next];
        PathNode& current = At(web, c);
        if (!current.notUsed)
            current.reached = true;
        for (const IPoint& step : kDirections) {
            IPoint n;
            if (!NeighbourPassingOver(web, c, step, n))
                continue;
            PathNode& neighbour = At(web, n);
            if (!neighbour.walkable || !IsAllowedForPerson(neighbour.personNumber))
                continue;
            const float cost = current.searchDistance + StepCost(step);
            if (cost < neighbour.searchDistance) {
                // Listed once, even when its distance drops again later.
                if (neighbour.searchDistance >= kReachable)
                    list.push_back(n);
                neighbour.searchDistance = cost;
            }
        }
    }
}

void PersParent::BackTrack(const IPoint& s, const IPoint& t)
{
    PathWeb& web = Scratch().web;
    _foundPath.clear();
    _foundPath.push_back(t);
    if (t != s) {
        IPoint c = t;
        for (;;) {
            bool found = false;
            IPoint best;
            float bestDistance = 0.0f;
            for (const IPoint& step : kDirections) {
                IPoint n;
                if (!NeighbourPassingOver(web, c, step, n))
                    continue;
                const PathNode& node = At(web, n);
                if (!CanStepOn(node) || !(node.searchDistance < kReachable))
                    continue;
                if (!found || node.searchDistance < bestDistance) {
                    found = true;
                    best = n;
                    bestDistance = node.searchDistance;
                } else if (node.searchDistance == bestDistance && WithinOneCell(n, s)) {
                    best = s;
                }
            }
            // Distances fall toward the start, but a start this walker may
            // not stand on can leave a cell whose nearest neighbour lies
            // farther out and leads back to it: such a step would circle
            // for ever, so the walk back ends there at the start.
            if (!found || best == c || !(At(web, best).searchDistance < At(web, c).searchDistance)) {
                _foundPath.push_back(s);
                break;
            }
            _foundPath.push_back(best);
            c = best;
            // Beside the start the last step is the one onto it, so the
            // path always ends where the walker stands.
            if (WithinOneCell(c, s)) {
                if (c != s)
                    _foundPath.push_back(s);
                break;
            }
        }
    }
    // From the start.
    for (std::size_t a = 0, b = _foundPath.size() - 1; a < b; ++a, --b)
        std::swap(_foundPath[a], _foundPath[b]);
}

void PersParent::SearchFewestTurns(const IPoint& goal, float length, int turns)
{
    PathWeb& web = Scratch().web;
    const IPoint c = _workingPath.back();
    if (c == goal) {
        if (length < _bestLength && turns < _bestTurns) {
            _bestLength = length + 0.1f;
            _bestTurns = turns;
            _foundPath = _workingPath;
        }
    } else {
        const bool first = _workingPath.size() < 2;
        const IPoint previousStep = first ? IPoint(0, 0) : c - _workingPath[_workingPath.size() - 2];
        const float here = At(web, c).searchDistance;
        for (const IPoint& step : kDirections) {
            const IPoint n = c + step;
            if (!Inside(web, n))
                continue;
            const PathNode& node = At(web, n);
            if (!CanStepOn(node) || !(node.searchDistance < here))
                continue;
            const float longer = length + StepCost(step);
            if (!(longer + node.searchDistance < _bestLength))
                continue;
            const int moreTurns = turns + (first || step != previousStep ? 1 : 0);
            if (moreTurns < _bestTurns) {
                _workingPath.push_back(n);
                SearchFewestTurns(goal, longer, moreTurns);
            }
        }
    }
    _workingPath.pop_back();
}

void PersParent::StraightRoute(const IPoint& start, const IPoint& target)
{
    _route.clear();
    RoutePoint from;
    from.position = start;
    RoutePoint to;
    to.position = target;
    _route.push_back(from);
    _route.push_back(to);
    _route.front().arrow = ArrowOfSegment(start, target);
    SetRouteSpeeds();
}

void PersParent::BuildRoute(const IPoint& start, const IPoint& target)
{
    const PathWeb& web = Scratch().web;
    _route.clear();
    if (_foundPath.size() == 1)
        _foundPath.push_back(_foundPath.front());
    bool directionFound = false;
    int previousArrow = 0;
    int previousH = 0;
    for (std::size_t k = 0; k < _foundPath.size(); ++k) {
        const IPoint cell = _foundPath[k];
        const PathNode& node = web[cell.x][cell.y];
        const bool last = k + 1 == _foundPath.size();
        int arrow = -1;
        if (!last) {
            int di = _foundPath[k + 1].x - cell.x;
            int dj = _foundPath[k + 1].y - cell.y;
            if ((std::abs(di) > 1 || std::abs(dj) > 1) && !directionFound) {
                // A step over nodes not in use, shortened to the neighbour
                // step nearest its direction.
                if (std::abs(dj) > std::abs(di)) {
                    di = math::Sign(di) * static_cast<int>(std::lround(std::fabs(static_cast<float>(di) / dj)));
                    dj = math::Sign(dj);
                } else {
                    dj = math::Sign(dj) * static_cast<int>(std::lround(std::fabs(static_cast<float>(dj) / di)));
                    di = math::Sign(di);
                }
            }
            arrow = DirectionOfStep(di, dj);
            if (arrow >= 0)
                directionFound = true;
            else
                arrow = 0;
            if (std::abs(di) > 1 || std::abs(dj) > 1)
                arrow = previousArrow;
        }
        RoutePoint point;
        point.h = node.h;
        point.arrow = arrow;
        if (k == 0)
            point.position = IPoint(start.x, start.y - node.h);
        else if (last)
            point.position = IPoint(target.x, target.y - node.h);
        else
            point.position = IPoint(node.x, node.y);
        if (k == 0 || arrow != previousArrow || node.h != previousH)
            _route.push_back(point);
        previousArrow = arrow;
        previousH = node.h;
    }

    if (_route.size() >= 2)
        _route.front().arrow = ArrowOfSegment(_route[0].ScreenPoint(), _route[1].ScreenPoint());
    if (_route.size() >= 3) {
        const std::size_t n = _route.size();
        _route[n - 2].arrow = ArrowOfSegment(_route[n - 2].ScreenPoint(), _route[n - 1].ScreenPoint());
    }
    RemoveCollinearCorners();
    SetRouteSpeeds();
}

void PersParent::RemoveCollinearCorners()
{
    std::size_t b = 1;
    while (b + 1 < _route.size()) {
        const RoutePoint& A = _route[b - 1];
        const RoutePoint& B = _route[b];
        const RoutePoint& C = _route[b + 1];
        if (A.h == B.h && B.h == C.h) {
            const IPoint ab = B.position - A.position;
            const IPoint ac = C.position - A.position;
            const float m = (Distance(A.position, B.position) + Distance(A.position, C.position)) / 2.0f;
            const float between = std::fabs(AngleDegrees(static_cast<float>(ab.x), static_cast<float>(ab.y)) -
                                            AngleDegrees(static_cast<float>(ac.x), static_cast<float>(ac.y)));
            const float e = std::fabs(std::tan(between * 3.14159f / 180.0f) * m);
            if (e < 5.0f && e / m < 0.05f) {
                // A is tested again against its new next points.
                _route.erase(_route.begin() + static_cast<std::ptrdiff_t>(b));
                continue;
            }
        }
        ++b;
    }
}

void PersParent::SetRouteSpeeds()
{
    const float pixelsPerSecond = _personClass == kDog ? 50.0f : 75.0f;
    for (std::size_t k = 0; k + 1 < _route.size(); ++k) {
        RoutePoint& point = _route[k];
        point.length = Distance(point.ScreenPoint(), _route[k + 1].ScreenPoint());
        if (point.length >= 0.001f)
            point.speed = pixelsPerSecond / point.length;
        else {
            point.speed = 10.0f;
            point.arrow = _route[k + 1].arrow;
        }
    }
}
