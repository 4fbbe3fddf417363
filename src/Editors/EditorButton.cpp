/*
 * Loads and draws the editors' tool buttons and turns clicks and hotkeys into "Command" messages.
 * MouseDown records the press, and a release on the button or its hotkey is passed to
 * AcceptMessage as "SendCommand", the one place where the state flips and the command is built.
 * The caller must act on the returned message, as the button sends it nowhere itself.
 */
#include "Editors/EditorButton.h"

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

Render::Texture* EditorTexture(const std::string& id)
{
    // An empty id means no picture; Draw then skips the texture.
    return id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id);
}

} // namespace

EditorButton::EditorButton(const std::string& caption_, const IRect& rect_, const std::string& textureId,
                           const std::string& currentValue)
    : caption(caption_), toggle(true), state(caption_ == currentValue), rect(rect_),
      texture(EditorTexture(textureId)), command(caption_)
{
}

void EditorButton::Load(const Core::XmlNode* element)
{
    rect = IRect::FromXml(element);
    texture = EditorTexture(Core::GetStringAttr(element, "texID"));
    command = Core::GetStringAttr(element, "command");
    toggle = Core::GetStringAttr(element, "bool") == "true";
    const bool byDefault = Core::GetStringAttr(element, "state") == "true";
    // The command names the global bool, so it has to be read before this line. Without a gameInfo
    // the cell's own default stands.
    state = gameInfo ? gameInfo->getGlobalBool(command, byDefault) : byDefault;
    caption = Core::GetStringAttr(element, "text");
    hotkey = Core::GetStringAttrOr(element, "key", "").empty() ? kNoHotkey
                                                               : Core::StrToInt(Core::GetStringAttr(element, "key"));
    hover = false;
    pressed = false;
}

void EditorButton::Draw()
{
    if (texture) {
        texture->Bind(0, 0);
        Render::DrawRect(rect);
    }
    // A toggle that is on and a momentary button at rest show their picture plainly.
    if ((toggle && !state) || (!toggle && pressed)) {
        // The shade marks a toggle that is off or a momentary button held down. Hover only changes
        // its colour, so an unshaded button looks the same under the mouse.
        FillEditorRect(rect, hover ? Color(100, 100, 100, 255) : Color(50, 50, 50, 200));
    }
    if (!caption.empty()) {
        Render::SetCurrentFont("arial");
        Render::PrintString(IPoint(rect.x + 3, rect.y), caption, 1.0f, 0, false, false);
    }
}

void EditorButton::Update(float) {}

bool EditorButton::MouseDown(IPoint point)
{
    // A press elsewhere clears the flag, so a later release here does not count as a click.
    pressed = rect.Contains(point);
    return pressed;
}

void EditorButton::MouseMove(IPoint point) { hover = rect.Contains(point); }

Message EditorButton::MouseUp(IPoint point)
{
    if (rect.Contains(point) && pressed)
        return AcceptMessage(Message("SendCommand"));
    pressed = false;
    return Message("No");
}

Message EditorButton::AcceptMessage(const Message& message)
{
    // The second call carries "SendCommand", not "KeyPress", so the recursion ends after one step.
    if (message.is("KeyPress") && Core::StrToInt(message.getData()) == hotkey)
        return AcceptMessage(Message("SendCommand"));
    if (!message.is("SendCommand"))
        return Message();
    pressed = false;
    // Momentary buttons flip too, though Draw ignores their state: starting from off, "press" is
    // true on the first click and false on the second.
    state = !state;
    Message result("Command", command);
    result.getVariables().setBool("press", state);
    return result;
}

std::vector<EditorButton> LoadEditorButtons(const Core::XmlNode* section)
{
    std::vector<EditorButton> buttons;
    if (!section)
        return buttons;
    for (const Core::XmlNode* cell = section->first_node("cell"); cell; cell = cell->next_sibling("cell")) {
        buttons.emplace_back();
        buttons.back().Load(cell);
    }
    return buttons;
}
