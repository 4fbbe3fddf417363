#pragma once
// A findable picture cut into a grid of small cells whose columns sway when
// the mouse passes sideways over them, like grass, a curtain or a ribbon:
// each column is a chain of short links that tilt and spring back upright.
// While a link is out of place the picture is drawn cell by cell over the
// moved grid, otherwise whole.
#include <array>

#include "ISpy/ISpyPurchase.h"

class ISpyPurchaseSetkaWithMoving : public ISpyPurchase
{
public:
    // Room for this many cells across and down; the grid lives inside the item.
    static const int kMaxCells = 100;
    static const int kMaxPoints = kMaxCells + 1;

    struct Link
    {
        float angle = 0.0f; // degrees
        float velocity = 0.0f;
        float time = 0.0f;
        float spare = 0.0f;
    };

    ISpyPurchaseSetkaWithMoving(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    // Only keeps the point for the next update.
    void MouseMove(const IPoint& point) override;
    // A child attached at the point moves with the grid point nearest it.
    math::Vector3 GetChildTransform(const FPoint& point, bool flag) override;

    // Grid point (row, column), in the picture's own pixels.
    FPoint& Point(int row, int column) { return grid[std::size_t(row * kMaxPoints + column)]; }
    Link& LinkAt(int row, int column) { return links[std::size_t(row * kMaxPoints + column)]; }

    // ---- state, in declaration order
    bool settled = true;
    IPoint mousePos{-1, -1};
    float rows = 1.0f;
    float columns = 1.0f;
    std::array<FPoint, kMaxPoints * kMaxPoints> grid;
    bool showGrid = false;
    IPoint previousMouse{-1, -1};
    int stopRow = -1;
    int upperRow = 100;
    int lowerRow = -1;
    float push = 1.0f;
    std::array<Link, kMaxPoints * kMaxPoints> links;
    float pushScale = 16.0f;
    float fullRotateScale = 0.0f;
    FPoint translationPoint;

protected:
    float pictureW() const { return float(imageWidth()); }
    float pictureH() const { return float(imageHeight()); }

private:
    void updateLink(int row, int column, float dt);
    // The point on top of the link below it; whether it stands out of place.
    bool placePoint(int row, int column);
};
