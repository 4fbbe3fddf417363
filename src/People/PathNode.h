#pragma once
// One node of a scene's path web: where it stands on screen, whether and by
// whom it may be walked on, its step sound, and the marks a route search
// leaves on a copy of the web.
#include <vector>

struct PathNode
{
    // The foot point; the node is shown and reached at (x, y + h).
    int x = 0;
    int y = 0;
    bool walkable = false;
    int h = 0;
    // Written by the route search into its own copy of the web.
    float searchDistance = 0.0f;
    bool reached = false;
    // Who may stand here: 0 all but hens, 4 all but the dog, else that class.
    int personNumber = 0;
    int stepSound = 3;
    // The search passes over the node but never stops on it.
    bool notUsed = false;
};

// Rows of nodes: the node of row i and column j is the cell (i, j).
using PathWeb = std::vector<std::vector<PathNode>>;
// The walkable flags as the map file gave them, in the web's shape.
using PathFlagGrid = std::vector<std::vector<bool>>;
