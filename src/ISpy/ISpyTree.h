#pragma once
// A findable picture on a grid of 2 columns by 5 rows whose upper rows sway
// like a tree in a breeze: each row moves as the picture's top corners
// would if it turned a little about its centre, scaled by the row's weight.
#include "GUI/GridMesh.h"
#include "ISpy/ISpyPurchase.h"

class ISpyTree : public ISpyPurchase
{
public:
    ISpyTree(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;

    // How much of the sway a row of the grid takes: 0 for the two lowest
    // rows, rising to 1 at the top.
    static float RowWeight(int row);

    // ---- state, in declaration order
    float sway = 0.0f;
    GUI::GridMesh grid;
    int width = 0, height = 0; // the picture's image size
};
