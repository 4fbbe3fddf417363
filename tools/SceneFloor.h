#pragma once
// The ground of one of the demo's scenes as its walkers meet it, read at
// build time from the data folder: the scene's objects that stand on the
// ground, each with the footprint its picture's outline gives it, and the
// purchases whose looks show them. Screen pixels, y upward.
#include <map>
#include <string>
#include <vector>

// The floor a thing covers: a walker whose feet stand inside it would be
// drawn inside the thing.
struct Footprint
{
    int left = 0, right = 0, front = 0, back = 0;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= front && y <= back; }
};

class SceneFloor
{
public:
    // The part of the picture walkers may stand on.
    struct Ground
    {
        int left, right, front, back;
        bool Contains(int x, int y) const { return x >= left && x <= right && y >= front && y <= back; }
    };
    struct Purchase
    {
        std::string name;
        // The object names of each look, variant 0 first.
        std::vector<std::vector<std::string>> variants;
    };

    explicit SceneFloor(const Ground& ground) : ground_(ground) {}

    // Reads the scene file ("Objects" and "Purchases" under its root) in
    // the working folder, with the pictures the resource descriptions of the
    // working folder name for its objects, the descriptions read in name
    // order. False with the reason when a file cannot be read; an object
    // whose picture is missing or cannot be measured is left out and told
    // in problems.
    bool Read(const std::string& sceneFile, std::string& error);

    const Ground& GetGround() const { return ground_; }
    // The objects that stand on the ground, by name.
    const std::map<std::string, Footprint>& Standing() const { return standing_; }
    const std::vector<Purchase>& Purchases() const { return purchases_; }
    // Whether some look of a purchase shows the object.
    bool InSomePurchase(const std::string& name) const;
    const std::vector<std::string>& Problems() const { return problems_; }
    // The file of a picture the descriptions name; empty when none does.
    std::string PictureFile(const std::string& id) const;

    // How far a footprint reaches past the opaque pixels on either side, so
    // that a walker beside a thing does not stand in its edge.
    static constexpr int kSideMargin = 10;
    // How far in front of the lowest opaque row, where the thing's foot is.
    static constexpr int kFrontMargin = 3;

private:
    struct Picture
    {
        std::string file;
        // The part of the file the object shows (the first frame of a sheet).
        int x = 0, y = 0, width = 0, height = 0;
    };
    void ReadDescriptions();
    bool FindPicture(const std::string& id, Picture& picture) const;
    // The footprint of a picture drawn with its bottom-left corner at
    // (x, y); false when it has no opaque pixel, cannot be read or shows a
    // frame that is not inside its sheet.
    bool Measure(const Picture& picture, int x, int y, Footprint& footprint, std::string& error) const;

    Ground ground_;
    std::map<std::string, Picture> pictures_;
    std::map<std::string, Footprint> standing_;
    std::vector<Purchase> purchases_;
    std::vector<std::string> problems_;
};
