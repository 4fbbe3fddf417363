#pragma once
// One item of a vevez level placed in the garden or the hall: clicked while
// idle it is found, flies to the counter of the controller's panel along the
// size curve, fades and leaves the level. In the level editor it is dragged,
// turned, scaled, mirrored and given its depth line, and writes itself back.
// The kinds (nails, leaves, tins, ...) replace what they do differently.
#include <memory>
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"
#include "math/FPoint.h"
#include "math/IRect.h"
#include "math/Vector3.h"

class ParticleEffect;
class TiXmlElement;

class VevezISpyItem : public GardenObject
{
public:
    enum State { Idle = 0, Flying = 1, Fading = 2, Gone = 3, Resting = 4 };
    // What the editor's wheel changes.
    enum EditMode { EditDepth = 0, EditSize = 1, EditAngle = 2 };

    explicit VevezISpyItem(const Core::XmlNode* element);
    // The editor's blank item: no name, type, picture or place.
    VevezISpyItem();
    ~VevezISpyItem() override;

    void Draw() override;
    bool MouseDown(const IPoint& mouse) override;
    void MouseMove(const IPoint& mouse) override;
    void MouseUp(const IPoint& mouse) override;
    void AcceptMessage(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;
    // The under-mouse flag follows the answer.
    bool HitTest(const IPoint& mouse) override;

    // The controller's pass for the items on their way to the panel.
    void DrawFound();
    virtual void DrawItem();
    virtual void DrawEditor();
    // True once the item is gone and the field is to drop it.
    virtual bool UpdateItem(float dt);
    virtual void MouseWheel(int step);
    virtual FPoint GetCenter() const;
    virtual bool IsFindable() const { return state == Idle; }
    virtual std::shared_ptr<VevezISpyItem> CreateBlank() const;

    bool IsIdle() const { return state == Idle; }
    void SetIndex(int i) { index = i; }
    int GetIndex() const { return index; }
    int Width() const { return pictureRect.width; }
    int Height() const { return pictureRect.height; }
    // Removed in the editor (not found in play): the save leaves it out.
    bool IsDeleted() const { return deleted; }
    // The counter text the level file gave the item, written back with it.
    std::string nameTextId;

    int state = Idle;
    int index = 0;
    IPoint dragOffset;
    bool dragging = false;
    bool mirror = false;
    IRect pictureRect;
    float progress = 0.0f;
    math::Vector3 flightTarget;
    float angle = 0.0f;
    float size = 1.0f;
    math::Vector3 drawPosition;
    EffectsContainer effects;
    ParticleEffect* findEffect = nullptr;
    float alpha = 1.0f;
    float flightScale = 1.0f;
    int editMode = EditDepth;
    bool editActive = false;

protected:
    // The item transform: the picture's centre turned, scaled by size x
    // flightScale and (when asked and set) mirrored; the caller pops it.
    void PushItemTransform(bool withMirror) const;
    // The transform up to the scale, for kinds that draw between the steps.
    void PushItemTransformToScale() const;
    // The editor's part of a press: the right button flips the mirror of
    // the edited item (only ends the drag when the kind cannot be mirrored);
    // true when the press started a drag of the hit item.
    bool EditorPress(const IPoint& mouse, bool canMirror);
    // The picture-space point of the mouse, before the texture test.
    FPoint LocalPoint(const IPoint& mouse) const;
    // The texture test at a picture-space point; sets the under-mouse flag.
    bool TestPicture(const FPoint& local);
    // A named effect of the item's container started at a point and reset;
    // null (the library has logged it) when the effect is not loaded.
    ParticleEffect* StartEffect(EffectsContainer& container, const std::string& name, const FPoint& at);
    // The shadow of the kinds that have one: "shID" (fetched with the
    // bilinear filter) and its offset "shX", "shY"; and the same written back.
    static void ReadShadow(const Core::XmlNode* element, const char* owner, std::string& id,
                           math::Vector3& offset, Render::Texture*& picture);
    static void SaveShadow(TiXmlElement* element, const std::string& id, const math::Vector3& offset);
    // Tells the controller, when there is one, at once.
    static void TellController(const std::string& name);

private:
    void startFind();
    bool deleted = false;
};

using VevezISpyItemPtr = std::shared_ptr<VevezISpyItem>;
