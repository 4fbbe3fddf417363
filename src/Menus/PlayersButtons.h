#pragma once
// The player-selection screen's three signs ("PlayersButtons"): New hangs
// from the ceiling, Rename from New and Delete from Rename, each on a pair
// of cords drawn behind and in front of it. The signs swing, grow under the
// mouse and shrink when pressed, and a sign that grows lifts those below
// it. A click puts (the sign's name, "press"). The places are fixed.
#include <memory>
#include <string>
#include <vector>

#include "GUI/Widget.h"
#include "Menus/BackCord.h"
#include "Menus/CordButton.h"
#include "Menus/FrontCord.h"

class PlayersButtons : public GUI::Widget
{
public:
    enum Sign { Delete = 0, Rename = 1, New = 2 };

    // The widget keys only; the signs and cords are fixed. The swing is
    // started as by "Rand".
    PlayersButtons(const std::string& name, const Core::XmlNode* element);
    PlayersButtons(const std::string& name, const TiXmlElement* element);

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Rand" restarts every sign's swing with new values.
    void AcceptMessage(const Message& message) override;

    // Places, tuning and cords as the screen has them.
    void SetUpGeometry();

    // How far a grown or shrunk sign carries the signs below it: New's
    // carry moves Rename and Delete, Rename's moves Delete.
    FPoint CarryOfNew() const;
    FPoint CarryOfRename() const;

    const CordButton& GetSign(Sign sign) const { return *signs[sign]; }
    CordButton& GetSign(Sign sign) { return *signs[sign]; }
    const FrontCord& GetFrontCord(int k) const { return frontCords[k]; }
    const BackCord& GetBackCord(int k) const { return backCords[k]; }

    static constexpr int kCords = 6;

private:
    void makeSigns();
    // The displacement of a cord end on a sign's attachment point, or of
    // the ceiling when `sign` is negative.
    FPoint endDisplacement(int sign, int point) const;

    // Delete, Rename, New.
    std::unique_ptr<CordButton> signs[3];
    FrontCord frontCords[kCords];
    BackCord backCords[kCords];
    float lift = 25.0f;
};
