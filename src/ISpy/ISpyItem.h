#pragma once
// The base of every item on a hidden-object board: a static picture read from
// a level's "picture" element, drawn with an optional parent transform and
// hit-tested by its picture's transparency. It fades out when it is the
// shadow of an item that is found, and offers the board its hint points,
// its glitter and its names. The kinds override the virtual operations.
#include <array>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

class ISpyField;

namespace Render {
class Texture;
}

// A level picture; the board's own pictures are shared without being owned,
// a picture read from a file for one item is owned by the items that hold it.
using ItemTexturePtr = boost::shared_ptr<Render::Texture>;

class ISpyItem
{
public:
    enum FadeState { Steady = 0, Fading = 1 };

    ISpyItem(const Core::XmlNode* picture, ISpyField* board);
    ISpyItem(const ISpyItem&) = delete;
    ISpyItem& operator=(const ISpyItem&) = delete;

    // ---- virtual operations, in slot order
    virtual ~ISpyItem();
    // The board selects the items of a level: false for those left out.
    virtual void SetActive(bool active);
    // The whole texture surface at the origin of the current transform.
    virtual void DrawRaw();
    // The picture at (0, 0) at its image size.
    virtual void DrawTexture();
    virtual void Draw();
    // The shadow of a lifted picture; plain items have none.
    virtual void DrawShadow();
    // The per-frame hook of the findable kinds.
    virtual void UpdateFlight(float dt);
    // A click at a board point; true when the item took it.
    virtual bool MouseDown(const IPoint& point);
    virtual void OnMouseMove(const IPoint& point);
    virtual void OnMessage(const Message& message);
    // Whether the picture is opaque under the board point.
    virtual bool IsPointInside(const IPoint& point);
    // Where the item's effects play: the pivot moved left by the board's offset.
    virtual IPoint GetEffectPosition();
    // Fades a shadow and follows the parent.
    virtual void Update(float dt);
    virtual void MouseMove(const IPoint& point);
    // The broadcasts of the find protocol: shadows fade, "StartNotFound".
    virtual void AcceptMessage(const Message& message);
    // The item has left its place (flying or gone).
    virtual bool IsTaken();
    virtual void Hide();
    // A customer asks for the item.
    virtual bool IsNeeded();
    // (dx, dy, angle in degrees) this item imposes on a child attached at
    // the point; the base passes on what its own parent imposes.
    virtual math::Vector3 GetChildTransform(const FPoint& point, bool flag);
    virtual IRect GetRect();
    virtual IPoint GetTopLeft();
    virtual IPoint GetPosition();
    // The editor's rotate key; the change of angle.
    virtual float NudgeAngle(bool decrease);

    // ---- the editor's move, the picture, hit points and hints
    // Moves the picture's corner to p; the pivot becomes the picture centre.
    void SetPosition(const IPoint& p);
    const ItemTexturePtr& GetTexture() const { return texture; }
    // The "PointInTex" children of the item's complexity entry, when it has any.
    void LoadHitPoints(const Core::XmlNode* entry);
    // The hit points placed at the item's corner (no rotation or zoom).
    std::vector<IPoint> GetHintPoints() const;
    // Asks the board to play "glitter" at one of the hit points; false when
    // the item has none.
    bool RunGlitter();

    // ---- names; a language below 0 is the current one
    std::vector<std::string>& GetTextSlot(int language);
    std::string GetText(int language) const;
    int GetTextCount() const;
    // The current language's name the player sees: never the first of
    // several, which names the item for the level's own lists.
    std::string GetDisplayName() const;

    // ---- the developer editor's element
    // The element without the attributes that hold their defaults.
    TiXmlElement* GetSaveElement();
    // The names and the group written back into the element.
    void StoreTexts();

    // ---- state, in declaration order
    // A copy of the level element in developer mode, empty otherwise.
    TiXmlElement element;
    std::string objectId;
    float kindAlpha = 1.0f;
    float kindValue = 0.0f;
    bool kindFlag = false;
    ItemTexturePtr texture;
    FPoint drawOffset;
    EffectsContainer effects;
    // Picture pixels, from the picture's lower-left corner.
    std::vector<IPoint> hitPoints;
    IPoint position; // the pivot, board coordinates
    IPoint topLeft;
    float xZoom = 1.0f;
    float yZoom = 1.0f;
    float angle = 0.0f; // degrees
    float alpha = 1.0f;
    bool alwaysHit = false;
    float visibility = 1.0f;
    IPoint startPosition;
    ISpyField* field; // not owned
    std::array<std::vector<std::string>, 2> texts;
    std::string shade; // objectId of the findable item this one shadows
    std::string type;
    int fadeState = Steady;
    std::string parentName;
    boost::shared_ptr<ISpyItem> parent;
    math::Vector3 parentTransform{0.0f, 0.0f, 0.0f};
    bool rotateWithParent = false;
    float endAngle = 0.0f;
    float flyScale = 0.0f;
    std::string groupName;
    int customerId = -1;

protected:
    // The image size of the picture; 0 x 0 without one.
    int imageWidth() const;
    int imageHeight() const;

private:
    // The parent, or null with one log line when the name binds no item.
    ISpyItem* boundParent();
    bool parentReported = false;
};

using ISpyItemPtr = boost::shared_ptr<ISpyItem>;

// The language the items' names are shown in, 0 or 1.
int CurrentTextLanguage();
