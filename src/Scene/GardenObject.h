#pragma once
// The base of every object placed in a scene: a composite that owns its
// child objects and hands them most operations, the fields all kinds share,
// the common part of an object's XML description, and buying, the countdown
// and progress of a bought object's appearing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class TiXmlElement;

namespace Render {
class Texture;
}

class GardenObject;

// A scene's objects by name.
using GardenObjectMap = std::map<std::string, GardenObject*>;

class GardenObject
{
public:
    // Makes the object a type word names from its element, given its name;
    // null for a word it does not know. The caller owns the result.
    using Creator =
        std::function<GardenObject*(const std::string& type, const Core::XmlNode* element, const std::string& name)>;

    // The one program-wide maker of the objects of a "Children" element, the
    // same for every scene. The garden installs its object factory here
    // (Garden::CreateObject on the program-wide garden) once it exists; while
    // none is set, children are skipped with a log entry.
    static void SetCreator(Creator creator);
    static const Creator& GetCreator();

    explicit GardenObject(const std::string& name);
    GardenObject(const Core::XmlNode* element, const std::string& name);
    // Every field but the children: they stay with the original, which owns
    // them (only childless objects are copied, such as the flock's birds).
    GardenObject(const GardenObject& other);
    GardenObject& operator=(const GardenObject&) = delete;

    // Virtual operations in slot order; kinds that add operations add them
    // after SaveSettings.
    virtual bool IsClickSoundEnabled() const;
    // The object and every descendant.
    virtual void SetEnabled(bool on);
    virtual bool IsEnabled() const;
    // The children, in their order, in front of what the list holds.
    virtual void InsertChildrenInto(std::vector<GardenObject*>& list) const;
    // Direct children only.
    virtual bool HasChild(const GardenObject* object) const;
    virtual bool HasChildren() const;
    virtual std::vector<GardenObject*> GetChildren() const;
    virtual ~GardenObject();
    virtual void Draw();
    virtual void DrawAppearing();
    // The pulsing glow of a highlighted object, at the scene's running time.
    virtual void DrawAura(float time);
    // Second pass after every object was drawn: effects, talk windows.
    virtual void DrawEffects();
    virtual void DrawBlink();
    virtual void Update(float dt);
    // Without an appearing animation of its own the object shows at once.
    virtual void UpdateBuying(float dt);
    virtual bool IsBusy() const;
    // Passed to every child; the base never takes the click.
    virtual bool MouseDown(const IPoint& point);
    virtual void MouseMove(const IPoint& point);
    virtual void MouseUp(const IPoint& point);
    // Called once the scene's objects all exist.
    virtual void LinkObjects(GardenObjectMap& objects);
    virtual bool IsUnderMouse() const;
    virtual float GetYBound() const;
    virtual bool IsHighlighted() const;
    virtual bool HitTest(const IPoint& point);
    virtual IRect GetRect() const;
    // Passed to every child; kinds handle their own names first.
    virtual void AcceptMessage(const Message& message);
    virtual Message Query(const Message& message);
    // Children first, then the countdown is rearmed. The pause is one a kind
    // may take instead of its own buyPause (-1000: none); the base ignores it.
    virtual void StartBuying(bool buying, float pause);
    virtual void ResetAlpha(float unused);
    virtual void SetFullAlpha();
    // Writes the object into the element, which may be the one it was read
    // from or last saved into: every kind clears what it owns but leaves
    // out (a value at its default, an emptied list) and replaces the child
    // elements it writes, so that what no kind writes stays as it was.
    virtual void SaveSettings(TiXmlElement* element) const;

    std::string GetName() const { return name; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    void Move(float dx, float dy)
    {
        x += dx;
        y += dy;
    }
    // None when there are no children.
    GardenObject* FirstChild() const;
    GardenObject* LastChild() const;
    // The neighbour of a child in the child order; none past either end and
    // for an object that is not a child.
    GardenObject* FindChildAfter(const GardenObject* child) const;
    GardenObject* FindChildBefore(const GardenObject* child) const;
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    void SetScale(float sx, float sy)
    {
        scaleX = sx;
        scaleY = sy;
    }
    // Relative to the object's position.
    void SetPivot(float px, float py)
    {
        pivotX = px;
        pivotY = py;
    }
    float GetPivotX() const { return pivotX; }
    float GetPivotY() const { return pivotY; }

    // Fields shared by every kind; scenes and their loaders set name,
    // position and yBound directly.
    std::string type;
    bool enabled = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    // Only kinds that move in depth set it; never saved.
    float z = 0.0f;
    float yBound = 0.0f;
    bool buying = false;
    float buyProgress = 0.0f;
    float buyTimeScale = 1.0f;
    float buyCountdown = 0.0f;
    float buyPause = 0.0f;
    bool underMouse = false;
    // Reacts to the mouse itself ("activeObject").
    bool activeObject = false;
    bool highlighted = false;
    float appearAlpha = 1.0f;
    IPoint auraPosition;
    // Pictures belong to the resource manager.
    Render::Texture* auraTexture = nullptr;
    std::string auraTextureId;
    bool clickSound = true;
    std::string textureId;
    Render::Texture* texture = nullptr;

protected:
    // The appearing of the kinds that have one: the countdown runs out, then
    // the progress grows by buyTimeScale per second; past 1 buying ends.
    void RunAppearing(float dt);
    // Highlighted when any child is (every child is asked).
    bool AnyChildHighlighted() const;

private:
    void ReadChildren(const Core::XmlNode* childrenElement);

    std::vector<std::unique_ptr<GardenObject>> children;
};
