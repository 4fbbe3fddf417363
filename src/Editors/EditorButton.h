#pragma once
// A textured tool button of the developer editors: released on it (or its
// hotkey pressed) it flips its state and sends "Command" with its command
// text; momentary or an on/off toggle, with an optional caption.
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class EditorButton
{
public:
    // A key code no key produces.
    static constexpr int kNoHotkey = 800;

    EditorButton() = default;
    // An option of a list: a toggle whose caption and command are the text,
    // on when the text is the current value.
    EditorButton(const std::string& caption, const IRect& rect, const std::string& textureId,
                 const std::string& currentValue);

    // One "cell" of the editor settings: "x", "y", "width", "height",
    // "texID", "command", "bool", "state" (the default of the game's global
    // bool named like the command), "text" and "key".
    void Load(const Core::XmlNode* element);

    void Draw();
    void Update(float dt);
    bool MouseDown(IPoint point);
    void MouseMove(IPoint point);
    // "Command" when the press started here and ends here, else "No".
    Message MouseUp(IPoint point);
    // "KeyPress" of the hotkey and "SendCommand" give the "Command"; anything
    // else an empty message.
    Message AcceptMessage(const Message& message);
    void SetStateByValue(const std::string& text) { state = command == text; }

    // ---- state, in declaration order
    bool hover = false;
    int hotkey = kNoHotkey;
    std::string caption;
    bool toggle = false;
    bool state = false;
    IRect rect;
    Render::Texture* texture = nullptr; // the resource manager's
    std::string command;
    bool pressed = false;
};

// One button per "cell" child of a settings section, in document order;
// none without the section.
std::vector<EditorButton> LoadEditorButtons(const Core::XmlNode* section);
