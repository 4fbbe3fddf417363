/*
 * Keeps three signs hanging below each other and draws them with their cords so that the movement
 * of an upper sign carries the lower ones. Fixed tables give the pictures, anchors and ties; the
 * constructors build signs and cords from them and start the swing. Nothing about the carry is
 * stored: it is worked out from the signs' present swing and scale whenever it is needed, once as
 * matrix shifts for the signs and once as displacements for the cord ends. These two sums must
 * agree, or cords and signs come apart. Mouse events go to the signs in index order, Delete first.
 */
#include "Menus/PlayersButtons.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

namespace {

// One row for each sign, in the order of the Sign enum, because `signs[New]` and the like use the
// row number as index.
struct SignTable
{
    const char* name;
    const char* normal;
    const char* active;
    const char* pressed;
    FPoint anchor;
    // Measured from the anchor: Delete's top left point is 293 - 25 = 268 and 103 + 10 = 113,
    // close to where its front left cord rests.
    FPoint points[4];
};

// Delete, Rename, New; attachment points bottom left, bottom right, top
// left, top right.
const SignTable kSigns[] = {
    {"Delete", "#DeletePlayerNormal", "#DeletePlayerActive", "#DeletePlayerPressed", FPoint(293, 103),
     {FPoint(-25, -10), FPoint(24, -10), FPoint(-25, 10), FPoint(24, 10)}},
    {"Rename", "#RenamePlayerNormal", "#RenamePlayerActive", "#RenamePlayerPressed", FPoint(293, 160),
     {FPoint(-26, -11), FPoint(24, -10), FPoint(-26, 9), FPoint(22, 10)}},
    {"New", "#NewPlayerNormal", "#NewPlayerActive", "#NewPlayerPressed", FPoint(293, 217),
     {FPoint(-26, -11), FPoint(24, -10), FPoint(-26, 9), FPoint(22, 10)}},
};

// Where each cord is tied: its lower end on a sign's point, its upper end
// on the sign above or on the ceiling (-1).
struct CordTable
{
    const char* front;
    FPoint frontRest;
    const char* back;
    FPoint backRest;
    // Index into the signs and their attachment points; with an upper sign of -1 the upper point
    // is not used.
    int lowerSign, lowerPoint;
    int upperSign, upperPoint;
};

// Rows 0 to 2 are the left cords and 3 to 5 the right ones, each run going Delete, Rename, New.
// The drawing order relies on this: 0 and 3 are Delete's pair.
const CordTable kCordTable[PlayersButtons::kCords] = {
    {"#frontLeftDeleteCord", FPoint(268, 112.5f), "#backLeftDeleteCord", FPoint(265, 126), PlayersButtons::Delete,
     CordButton::TopLeft, PlayersButtons::Rename, CordButton::BottomLeft},
    {"#frontLeftRenameCord", FPoint(268, 169), "#backLeftRenameCord", FPoint(266, 182.5f), PlayersButtons::Rename,
     CordButton::TopLeft, PlayersButtons::New, CordButton::BottomLeft},
    {"#frontLeftNewCord", FPoint(267, 227), "#backLeftNewCord", FPoint(264, 237), PlayersButtons::New,
     CordButton::TopLeft, -1, 0},
    {"#frontRightDeleteCord", FPoint(317, 112.5f), "#backRightDeleteCord", FPoint(307, 126), PlayersButtons::Delete,
     CordButton::TopRight, PlayersButtons::Rename, CordButton::BottomRight},
    {"#frontRightRenameCord", FPoint(317, 169), "#backRightRenameCord", FPoint(307, 184), PlayersButtons::Rename,
     CordButton::TopRight, PlayersButtons::New, CordButton::BottomRight},
    {"#frontRightNewCord", FPoint(316, 227), "#backRightNewCord", FPoint(307, 238), PlayersButtons::New,
     CordButton::TopRight, -1, 0},
};

// Left and right of each level, lowest first.
const int kCordOrder[PlayersButtons::kCords] = {0, 3, 1, 4, 2, 5};

} // namespace

PlayersButtons::PlayersButtons(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    makeSigns();
}

PlayersButtons::PlayersButtons(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    makeSigns();
}

// The signs and the cord pictures must exist before SetUpGeometry, which dereferences the signs
// and hands each cord its stored picture again. The swing starts last, on signs already in place.
void PlayersButtons::makeSigns()
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    for (int i = 0; i < 3; ++i)
        signs[i] = std::make_unique<CordButton>(kSigns[i].name, resources.GetTexture(kSigns[i].normal),
                                                resources.GetTexture(kSigns[i].active),
                                                resources.GetTexture(kSigns[i].pressed));
    for (int k = 0; k < kCords; ++k) {
        frontCords[k].texture = resources.GetTexture(kCordTable[k].front);
        backCords[k].texture = resources.GetTexture(kCordTable[k].back);
    }
    SetUpGeometry();
    AcceptMessage(Message("Rand"));
}

// Makes no objects and loads no pictures, so it can be called again to put the table's places
// back; it needs the signs to be built.
void PlayersButtons::SetUpGeometry()
{
    for (int i = 0; i < 3; ++i) {
        CordButton& sign = *signs[i];
        sign.name = kSigns[i].name;
        sign.anchor = kSigns[i].anchor;
        for (int k = 0; k < 4; ++k)
            sign.points[k] = kSigns[i].points[k];
    }
    lift = 25.0f;
    for (int k = 0; k < kCords; ++k) {
        frontCords[k].SetUp(frontCords[k].texture, kCordTable[k].frontRest);
        backCords[k].SetUp(backCords[k].texture, kCordTable[k].backRest);
    }
}

void PlayersButtons::AcceptMessage(const Message& message)
{
    if (message.is("Rand"))
        for (auto& sign : signs)
            sign->Randomize();
}

void PlayersButtons::Update(float dt)
{
    for (auto& sign : signs)
        sign->Update(dt);
}

// The size of the change counts, not its direction, so growing and shrinking both add a positive
// lift. With a lift of 25, scale 1.2 gives 5 and scale 0.9 gives 2.5, on top of the swing.
FPoint PlayersButtons::CarryOfNew() const
{
    const CordButton& sign = *signs[New];
    return FPoint(sign.swingOffset.x, sign.swingOffset.y + lift * std::fabs(sign.scale - 1.0f));
}

// Rename's own share only; whoever places Delete must add New's carry as well.
FPoint PlayersButtons::CarryOfRename() const
{
    const CordButton& sign = *signs[Rename];
    return FPoint(sign.swingOffset.x, sign.swingOffset.y + lift * std::fabs(sign.scale - 1.0f));
}

// Adds the carries of the signs above to the point's own displacement. If New lifts by 5 and
// Rename by 2.5, a point on Delete moves 7.5 further than its sign alone would move it. The
// ceiling never moves.
FPoint PlayersButtons::endDisplacement(int sign, int point) const
{
    if (sign < 0)
        return FPoint(0.0f, 0.0f);
    FPoint d = signs[sign]->GetDisplacement(point);
    if (sign == Delete || sign == Rename)
        d = d + CarryOfNew();
    if (sign == Delete)
        d = d + CarryOfRename();
    return d;
}

void PlayersButtons::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // The back cords come before the signs and the front cords after them, so the signs lie
    // between the two.
    for (int k : kCordOrder)
        backCords[k].Draw(endDisplacement(kCordTable[k].lowerSign, kCordTable[k].lowerPoint),
                          endDisplacement(kCordTable[k].upperSign, kCordTable[k].upperPoint));

    const FPoint carryNew = CarryOfNew(), carryRename = CarryOfRename();
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    signs[New]->Draw();
    // The shifts add up in the matrix: Rename is drawn with New's carry, Delete with both. New
    // must come first and Delete last, matching the sums in endDisplacement.
    device->Translate(math::Vector3(carryNew.x, carryNew.y, 0.0f));
    signs[Rename]->Draw();
    device->Translate(math::Vector3(carryRename.x, carryRename.y, 0.0f));
    signs[Delete]->Draw();
    device->PopMatrix();

    for (int k : kCordOrder)
        frontCords[k].Draw(endDisplacement(kCordTable[k].lowerSign, kCordTable[k].lowerPoint),
                           endDisplacement(kCordTable[k].upperSign, kCordTable[k].upperPoint));
}

void PlayersButtons::MouseMove(IPoint point)
{
    bool anyHovered = false, anyPressed = false;
    for (auto& sign : signs) {
        // Once one sign is hovered, the later ones are told so by a false second argument, but
        // they still get the move. The cursor is chosen after the loop, from all three signs.
        sign->MouseMove(point, !anyHovered);
        anyHovered = anyHovered || sign->hovered;
        anyPressed = anyPressed || sign->pressed;
    }
    // Away from the signs the cursor is left alone, even if one of them is still pressed.
    if (!anyHovered)
        return;
    if (anyPressed)
        GUI::SetCursorPressed();
    else
        GUI::SetCursorActive();
}

bool PlayersButtons::MouseDown(IPoint point)
{
    for (auto& sign : signs) {
        // The first sign to take the press ends the search, so one click presses one sign at most.
        if (sign->MouseDown(point)) {
            GUI::SetCursorPressed();
            return true;
        }
    }
    return false;
}

void PlayersButtons::MouseUp(IPoint point)
{
    // All signs get the release, wherever the mouse is, so none has to be remembered as the
    // pressed one.
    for (auto& sign : signs)
        sign->MouseUp(point);
}
