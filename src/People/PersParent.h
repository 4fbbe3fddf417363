#pragma once
// A walker on a scene's path web: the person class that decides which nodes
// it may use, the program-wide webs of the hall and the garden with the
// hall's depth zones and purchase walk maps, this walker's step-sound maps,
// the map files, and the node queries the walk and the depth zones use.
#include <map>
#include <string>
#include <vector>

#include "People/PathNode.h"
#include "People/RoutePoint.h"
#include "Scene/OverlayLine.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class PersParent
{
public:
    // A rectangle of cells (x and width count rows, y and height columns)
    // in which a person gets a fixed depth value.
    struct DepthZone
    {
        IRect cells;
        int depth = 0;
    };
    // Cells a hall purchase makes walkable or blocked; h -1 keeps the height.
    struct WalkArea
    {
        IRect cells;
        bool walkable = false;
        int personNumber = 0;
        int h = 0;
    };
    // One "Purchase" of the purchase maps file: a purchase name, optionally
    // followed by the digit of the variant it belongs to.
    struct WalkMap
    {
        std::string key;
        std::vector<WalkArea> areas;
    };
    struct SoundArea
    {
        IRect cells;
        int stepSound = 3;
    };
    // By purchase key, in key order.
    using SoundMaps = std::map<std::string, std::vector<SoundArea>>;

    struct SceneWeb
    {
        PathWeb nodes;
        PathFlagGrid fileFlags;
        bool loaded = false;
    };
    // Shared by every person: loaded by the first person of a scene kind and
    // kept for the rest of the run.
    struct SharedMaps
    {
        SceneWeb hall;
        SceneWeb garden;
        std::vector<DepthZone> hallZones;
        // In file order.
        std::vector<WalkMap> hallWalkMaps;
    };
    static SharedMaps& Shared();

    // Person classes.
    static constexpr int kPeople = 1;
    static constexpr int kDog = 2;
    static constexpr int kHens = 3;

    // Loads the scene's shared maps when no person of the scene kind did
    // yet, then this walker's own step-sound maps.
    PersParent(int personClass, bool inGarden);
    PersParent(const PersParent&) = delete;
    PersParent& operator=(const PersParent&) = delete;

    virtual ~PersParent();
    virtual void SetDirectWalk(bool direct);
    virtual bool IsWalking() const;

    // ---- the map files; a missing or unreadable file is logged and leaves
    // its web or map empty.
    void ReadPathMap();
    // Writes the scene's web into its file, the one the game reads (its copy
    // in the user folder when the data folder cannot be written), through a
    // temporary file; false (logged) when nothing could be written.
    bool SavePathMap() const;
    void ReadYBoundMaps();
    void ReadPurchaseWalkMaps();
    void ReadPurchaseSoundMaps();

    // The hall's purchase maps on its web, by the purchases shown now; both
    // do nothing in the garden.
    void ApplyPurchaseWalkMaps();
    void ApplyPurchaseSoundMaps();
    void RefreshPurchaseMaps();

    // ---- node queries on the scene's web. A cell is (row, column); cells
    // outside the web are never walkable and stand at (0, 0).
    bool IsNodeWalkable(const IPoint& cell) const;
    IPoint NodeScreenPoint(const IPoint& cell) const;
    // In the hall: a neighbour has another height (neighbours outside the
    // web are left out). Never in the garden.
    bool IsAtHeightEdge(const IPoint& cell) const;
    bool IsAllowedForPerson(int personNumber) const;
    // The node nearest to the point by its foot point, with no test of its
    // flags; (-1, -1) on an empty web.
    IPoint NearestNodeToPointAny(const IPoint& point) const;
    // The node a point stands on, by the node's shown point (x, y + h),
    // within 100 pixels; (0, 0) when none. In the hall only nodes in use
    // count, and a blocked node wins over a walkable one more than about 12
    // pixels away when it is nearer.
    IPoint NearestNodeToPoint(const IPoint& point) const;
    // The cell itself when it is walkable and in use (and reached, when
    // asked), else the nearest such cell by index distance that this walker
    // may stand on; the cell itself when there is none. On the scene's web.
    IPoint NearestFreeNode(const IPoint& cell, bool reachedOnly) const;

    // ---- the path and step-sound map editor (PersParentEditor.cpp). Its
    // edits change the scene's shared web at once; only the key "a" saves.
    // The keys: "a" save, "q" "w" "z" "x" the height by -1, +1, -5, +5, "b"
    // the axis flag, "p" path or sound mode, "l" the maps read and applied
    // again (the edits are lost); others nothing.
    void EditorKey(int key);
    // A right press cycles the person value 0 to 4. A left press on the
    // nearest node: in path mode its walkable and file flags turn over, it
    // takes the height and person values and starts the painting with its
    // new flag and height; in sound mode it takes the person value as its
    // step sound.
    void EditorMouseDown(const IPoint& point);
    // While painting, the node under the mouse takes the painted values.
    void EditorMouseMove(const IPoint& point);
    void EditorMouseUp();
    // The web over the scene with the editor's panel, and the route walked.
    void DrawEditor() const;
    // The panel's text lines: the mode, the height, the person value, the
    // axis flag and which click comes next.
    std::vector<OverlayLine> EditorPanelLines() const;
    void DrawRouteDebug() const;

    // ---- the route search
    // Fills _route from the start point to the target point: the shortest
    // way over the web with the fewest turns, as points where the direction
    // or the height changes, each with its arrow, length and speed. The
    // route always starts at the start point and ends at the target point.
    void FindPath(const IPoint& start, const IPoint& target);
    const std::vector<RoutePoint>& GetRoute() const { return _route; }
    // The copy of the web that the last search marked with its distances
    // and reached flags.
    static const PathWeb& SearchWeb();

    // The angle of (x, y) in degrees, in [0, 360).
    static float AngleDegrees(float x, float y);
    // The arrow of a screen direction by its angle in whole degrees
    // (0 .. 359).
    static int ArrowOfAngle(int degrees);
    // The arrow of the screen segment from one point to another.
    static int ArrowOfSegment(const IPoint& from, const IPoint& to);
    // The direction of a neighbour step (row, column); -1 for none.
    static int DirectionOfStep(int di, int dj);

    int GetPersonClass() const { return _personClass; }
    bool IsInGarden() const { return _inGarden; }
    const SoundMaps& GetSoundMaps() const { return _soundMaps; }

    // The web of this walker's scene.
    SceneWeb& Web() const;

    // The eight neighbour steps (row, column) in the order every visit of a
    // cell's neighbours uses; a step's index is its direction.
    static const IPoint kDirections[8];

    // The map files.
    static const char* const kHallPathMapFile;
    static const char* const kGardenPathMapFile;
    static const char* const kDepthZonesFile;
    static const char* const kPurchaseMapsFile;

protected:
    // Editor state, route search bounds and the walk, in the order the
    // developer editor and the route search expect them.
    int _editorHeight = 0;
    bool _editorFirstClick = true;
    bool _editorAxis = false;
    SoundMaps _soundMaps;
    std::vector<IPoint> _workingPath;
    std::vector<IPoint> _foundPath;
    int _editorPersonValue = 0;
    int _bestTurns = 0;
    float _bestLength = 0.0f;
    int _personClass;
    bool _editorPainting = false;
    bool _editorPaintWalkable = false;
    int _editorPaintHeight = 0;
    int _editorMode = 0;
    // The overlay met a run of unused cells to the web's edge and said so:
    // it is said once until the maps are read again, not every frame.
    mutable bool _editorWebReported = false;
    bool _inGarden;
    bool _walking = false;
    bool _directWalk = false;
    std::vector<RoutePoint> _route;

    // The recursive part of the route search: from the last cell of
    // _workingPath down the falling search distances toward the goal,
    // keeping in _foundPath a path no longer than _bestLength with fewer
    // than _bestTurns turns.
    void SearchFewestTurns(const IPoint& goal, float length, int turns);

private:
    // The purchase maps file of this edition.
    static std::string PurchaseMapsPath();
    // The node nearest to the point by its foot point, summing the x and y
    // distances, when that is below 1000; (-1, -1) otherwise.
    IPoint EditorNode(const IPoint& point) const;
    // The editor node under the point takes the press (its flags turned
    // over, the painting started) or the painting, or in sound mode the
    // step sound.
    void PaintEditorNode(const IPoint& point, bool press);
    IPoint NearestFreeNodeOn(const PathWeb& web, const IPoint& cell, bool reachedOnly) const;
    // Flood fill of the search's web from the start cell.
    void FloodFrom(const IPoint& start);
    // The cell path from the start to the target cell.
    void BackTrack(const IPoint& start, const IPoint& target);
    // _route from the cell path in _foundPath.
    void BuildRoute(const IPoint& start, const IPoint& target);
    // The route walks straight from the start point to the target point.
    void StraightRoute(const IPoint& start, const IPoint& target);
    void RemoveCollinearCorners();
    void SetRouteSpeeds();
    // The node this walker may step onto: reached by the search, walkable
    // and allowed for this walker's class.
    bool CanStepOn(const PathNode& node) const;
};
