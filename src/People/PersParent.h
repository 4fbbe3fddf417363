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
    // Writes the scene's web to its file in the working folder, through a
    // temporary file; false (logged) when it cannot be written.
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
    bool _inGarden;
    bool _walking = false;
    bool _directWalk = false;
    std::vector<RoutePoint> _route;

private:
    // The purchase maps file of this edition.
    static std::string PurchaseMapsPath();
};
