#pragma once
// A node of a widget tree: name, position in its parent, hit rectangle or
// mask, tint and owned children. It walks its subtree for the layer (mouse,
// update, drawing), gives simple widgets their press, hover and drag, and
// takes commands (AcceptMessage) and queries (QueryState).
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "GUI/TText.h"
#include "math/Color.h"
#include "math/IPoint.h"
#include "math/IRect.h"

class TiXmlElement;
class EffectsContainer;
class ParticleEffect;

namespace Render {
class Texture;
}

namespace Core {
class CursorHandler;
}

namespace GUI {

class Widget
{
public:
    explicit Widget(const std::string& name);
    Widget(const std::string& name, const TiXmlElement* element);
    Widget(const std::string& name, const Core::XmlNode* node);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // ---- virtual operations; points are in the parent's coordinates
    virtual bool hitTest(IPoint point);
    virtual bool MouseDown(IPoint point);
    virtual void MouseDoubleClick(IPoint point);
    virtual void MouseUp(IPoint point);
    virtual void MouseMove(IPoint point);
    virtual void MouseWheel(int delta);
    virtual void Draw();
    virtual void ResetState();
    virtual void Update(float dt);
    virtual void AcceptMessage(const Message& message);
    virtual Message QueryState(const Message& message);
    virtual void DrawTree();

    // ---- placement
    void setRectangle(IRect r);
    void setPosition(IPoint p);
    void ResetPosition();
    void setInitPosition();
    // Moves the drawing only: the hit rectangle stays where it was.
    void SetCenterPosition(IPoint p);
    IPoint GetCenterPosition() const;
    // Where this widget's own coordinate system lies in layer coordinates.
    IPoint getOrigin() const;

    void setColor(const Color& c) { color = c; }
    Color getColor() const { return color; }
    void setVisible(bool on) { visible = on; }
    bool isVisible() const { return visible; }
    void setStatic(bool on) { isStatic = on; }
    void setUpdate(bool on) { updateFlag = on; }
    void setInputMask(Render::Texture* mask) { inputMask = mask; }

    Widget* getParent() const { return parent; }
    // Takes ownership.
    void addChild(Widget* child);
    Widget* getChild(const std::string& childName) const;

    // Starts the library's effect of that name among the widget's effects;
    // null when the library has none of that name.
    ParticleEffect* AddEffect(const std::string& effectName);

    // The text-table entry of that id, one leading "#" dropped; an unknown id
    // gives the table's empty text.
    void setTextById(const std::string& id);

    // Makes this widget its layer's focus widget.
    void setFocus();

    // Process-wide; null: nobody is told.
    static void setCursorHandler(Core::CursorHandler* handler);
    static Core::CursorHandler* cursorHandler();

    // ---- tree walks used by the layer
    bool HandleMouseDown(IPoint point);
    void HandleMouseDoubleClick(IPoint point);
    void HandleMouseUp(IPoint point);
    void HandleMouseMove(IPoint point);
    void HandleMouseWheel(int delta);
    void UpdateTree(float dt);

    // ---- state, in the order the engine has always kept it
    std::vector<Widget*> children;
    Widget* parent = nullptr;
    bool freeze = false;
    bool visible = true;
    bool hoverCursor = true;
    bool pressed = false;
    bool hover = false;
    bool isStatic = false;
    bool updateFlag = false;
    IPoint pressPoint;
    IPoint pressPosition;
    TText text;
    Color color;
    Render::Texture* inputMask = nullptr;
    int inset = 0;
    // Owned; made empty by every constructor.
    EffectsContainer* effects = nullptr;
    std::string name;
    std::string parentName;
    std::string layerName;
    int width = 0;
    int height = 0;
    IPoint position;
    IRect rectangle;
    IPoint initPosition;

protected:
    void dragTo(IPoint point);

private:
    template <class Node>
    void readXml(const Node* node);
    void applyPositionElement(IPoint newPosition, bool hasWidth, int newWidth, bool hasHeight, int newHeight);
};

// The widget's name for text forms of variable sets.
std::string WidgetName(const Widget* widget);

} // namespace GUI
