#pragma once
// One layer of the screen, read from a layer file: its widgets (owned), the
// resource groups it holds while shown, its background, transform and tint,
// and the handler its messages go to. It turns screen points into its own
// coordinates and routes input to its top-level widgets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/Color.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

class MessageFunc;

namespace GUI {
class Widget;
}

namespace Render {
class Texture;
}

class Layer
{
public:
    // An empty layer of that name (game code and tests build layers so).
    explicit Layer(const std::string& name);
    // From a "Layer" element of a layer file.
    explicit Layer(const Core::XmlNode* element);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Counts the groups up (uploading a group at its first count), then
    // tells the handler "Init"; Deinit the other way round.
    void Init();
    void Deinit();
    void PassMessageToHandler(const Message& message);

    // Takes ownership of a top-level widget, or records a child whose parent
    // the layer already holds.
    void addWidget(GUI::Widget* widget);
    GUI::Widget* getWidget(const std::string& widgetName) const;
    bool IsWidgetExists(const std::string& widgetName) const;
    GUI::Widget* GetFirstWidget() const;
    void deleteWidget(GUI::Widget* widget);
    void removeWidget(const std::string& widgetName);

    void setFocusWidget(GUI::Widget* widget) { focusWidget = widget; }
    bool isInputTransparent() const { return inputTransparent; }
    void SetAllowDeinit(bool on) { allowDeinit = on; }
    bool IsAllowDeinit() const { return allowDeinit; }
    // Takes ownership; replaces the handler.
    void setHandler(MessageFunc* newHandler);

    void UpdateRotateCenter(const std::string& widgetName);
    void BroadcastMessage(const Message& message);
    IPoint toLayerSpace(IPoint screenPoint) const;

    bool MouseDown(IPoint point);
    void MouseDoubleClick(IPoint point);
    void MouseUp(IPoint point);
    void MouseMove(IPoint point);
    void MouseWheel(int delta);
    void KeyPress(int key);

    void Update(float dt);
    // The screen passes (1, 0) unless a transition animates the layer.
    void Draw(float scaleFactor, float extraAngle);

    // ---- state, in the order the engine has always kept it
    GUI::Widget* focusWidget = nullptr;
    Render::Texture* background = nullptr;
    std::map<std::string, GUI::Widget*> widgetsByName;
    std::vector<GUI::Widget*> widgets;
    std::vector<std::string> groups;
    bool inputTransparent = false;
    MessageFunc* handler = nullptr;
    std::string name;
    bool alternative = false;
    math::Vector3 position;
    math::Vector3 centerRotation;
    float angleZ = 0.0f;
    float scale = 1.0f;
    Color color;
    bool allowDeinit = true;
    bool inputDisabled = false;

    // Reads the element's attributes and children again, adding the
    // widgets it describes (a developer reload of a layer's file).
    void readXml(const Core::XmlNode* element);

private:
    void readControls(const Core::XmlNode* controls, GUI::Widget* parentWidget);
    std::vector<GUI::Widget*> topLevelWidgets() const;
};

namespace Core {
using ::Layer;
}
