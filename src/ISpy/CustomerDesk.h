#pragma once
// The counter of a hidden-object board: the places where the level's
// customers stand, their faces and the desk pictures, read from the "Desk"
// description. It chooses a face and a place for every request the board
// hands it, updates and draws the places, routes the mouse to them and
// passes the board's messages on.
#include <memory>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "ISpy/Customer.h"
#include "ISpy/CustomerFace.h"
#include "ISpy/DeskItem.h"
#include "ISpy/ISpyIdSet.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "ISpy/ItemRequest.h"
#include "ISpy/MagnetArrow.h"
#include "math/FPoint.h"

class ISpyField;
class ParticleEffect;

namespace Render {
class Texture;
}

class CustomerDesk
{
public:
    CustomerDesk() = default;
    CustomerDesk(const CustomerDesk&) = delete;
    CustomerDesk& operator=(const CustomerDesk&) = delete;

    // The "Desk" element: front and back pictures, places, faces, desk
    // pictures. A face file that cannot be read ends the reading there.
    void Load(const Core::XmlNode* element, ISpyField* board);
    // At every level load: the money and the coins cleared and every place
    // freed.
    void Reset();
    void Update(float dt);
    void Draw();
    void DrawMoney();
    void DrawPhotoHints();
    void DrawFaded(float alpha);
    // The magnet on the mouse, its needle turned to the target, with its
    // effects; while the tutorial's second magnet step shows, the arrow to
    // the target too. Only the closing effect while the magnet ends.
    void DrawMagnet();
    // The idle glitter: places drawn at random until one starts its first
    // wanted item's glitter; each place is tried once at most.
    void ShowGlitter();
    // The target less the mouse (both board points) as (distance, angle in
    // degrees); whether the mouse lies on the target item goes to
    // magnetMouseOverTarget.
    FPoint GetMagnetReading(const IPoint& target, const IPoint& mouse);
    // "StartDesk", "StartCustomers", the messages passed to every place and
    // the developer key "+".
    void AcceptMessage(const Message& message);
    bool IsNeeded(const std::string& objectId) const;
    bool OnMouseDown(const IPoint& point);
    void OnMouseMove(const IPoint& point);
    void OnMouseUp() {}
    void OnLevelEnd() {}
    // A face and the first free place for the request; false when no place
    // is free (the request is not used).
    bool StartCustomer(const ItemRequest& request);
    float GetProgress() const;
    bool AllGone() const;
    bool IsMagnetActive() const { return magnetState == 1; }

    // The face id the request gets (taken), -1 for none; -2 with the place
    // started faceless already.
    int ChooseFace(const ItemRequest& request);

    // ---- state, in declaration order
    ISpyIdSet faceIds;
    int slideOut = 0;
    float slide = 0.0f;
    float shiftX = 0.0f;
    std::vector<std::unique_ptr<DeskItem>> deskItems;
    std::vector<std::unique_ptr<CustomerFace>> faces; // a face's id is its index
    std::vector<std::unique_ptr<Customer>> customers; // index = place number
    Render::Texture* frontPicture = nullptr;          // the resource manager's
    Render::Texture* backPicture = nullptr;
    Render::Texture* magnetTexture = nullptr; // "MagnetHint", the resource manager's
    ParticleEffect* magnetEffect = nullptr;   // one of magnetEffects
    EffectsContainer magnetEffects;
    float targetAngle = 90.0f; // degrees
    float spinPhase = 0.0f;    // degrees, 0 to 4320
    IPoint magnetTarget;       // a board point
    int magnetState = 0;       // 0 off, 1 active, 2 ending
    std::unique_ptr<MagnetArrow> arrow = std::make_unique<MagnetArrow>();
    float magnetEndTimer = 0.0f;
    bool effectOn = false;
    // The target item's wobble, which the magnet shakes while the mouse is
    // on it; they belong to targetItem.
    float* wobbleX = nullptr;
    float* wobbleY = nullptr;
    ISpyItemPtr targetItem;
    ISpyField* board = nullptr; // not owned
    // The level's money and the customers' coins lying on the desk.
    ISpyMoneyCounter money;
    float idleTime = 0.0f;

private:
    // The first free place, or null.
    Customer* firstFree() const;
    // The magnet hint's part of the update.
    void updateMagnet(float dt);
    // The nearest magnet point among the candidate places becomes the
    // target, with the item its place wants first.
    void chooseMagnetTarget(const IPoint& mouse);
    void turnNeedle(float dt);
    // The board point under the mouse.
    static IPoint boardMouse();
    void toEveryPlace(const Message& message);
};

// The card drawn behind every place ("Customers" "texID").
extern Render::Texture* customerCardTexture;
// The desk font name ("font"); kept, not used for drawing.
extern std::string deskFontName;
// Some place is arriving or waiting.
extern bool customerWaiting;
// Degrees: where the thermometer hint's needle points now; the magnet item
// turns to it as it flies.
extern float magnetNeedleAngle;
// The magnet has a target; a find drops it, and the next frame chooses again.
extern bool magnetTargetChosen;
// The mouse lies on the magnet's target item.
extern bool magnetMouseOverTarget;
