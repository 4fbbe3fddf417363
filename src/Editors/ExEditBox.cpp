/*
 * Edits one line of UTF-8 text with a caret that counts characters, not bytes. Key messages reach
 * editKey in developer mode, which changes the text through the Utf8 helpers and measures it
 * again; other messages go to the EditBox base. The cached rectangles depend on the text and the
 * font, so UpdateRects must follow each change to either. Drawing and caret placement both measure
 * the text before the caret in the same font.
 */
#include "Editors/ExEditBox.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "Core/Utf8.h"
#include "Editors/EditorDrawing.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

// Virtual keys arrive negated.
const int kRight = -39;
// Left and right, and Home and End, step or jump within 0 to the text's length, where the length
// itself means behind the last character.
const int kLeft = -37;
const int kEnd = -35;
const int kHome = -36;
const int kDelete = -46;

} // namespace

const TiXmlElement* EditorBoxDescription()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and the caller must not delete it.
    static const TiXmlElement description = [] {
        TiXmlElement element("name");
        element.SetAttribute("name", "name");
        element.SetAttribute("limit", "30");
        TiXmlElement position("positon");
        position.SetAttribute("x", "0");
        position.SetAttribute("y", "0");
        element.InsertEndChild(position);
        TiXmlElement font("font");
        font.SetAttribute("name", "EditorFont2");
        element.InsertEndChild(font);
        return element;
    }();
    return &description;
}

ExEditBox::ExEditBox(const std::string& name_, const TiXmlElement* description) : EditBox(name_, description)
{
    UpdateRects();
}

// The base is built with a null description, and copyFrom then fills in the real state.
ExEditBox::ExEditBox(const ExEditBox& other) : EditBox(other.name, static_cast<const TiXmlElement*>(nullptr))
{
    copyFrom(other);
}

ExEditBox& ExEditBox::operator=(const ExEditBox& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Both copy operations rely on this list and not on the base's own copying, so a field added to
// the box has to be added here too.
void ExEditBox::copyFrom(const ExEditBox& other)
{
    name = other.name;
    freeze = other.freeze;
    visible = other.visible;
    isStatic = other.isStatic;
    color = other.color;
    position = other.position;
    rectangle = other.rectangle;
    initPosition = other.initPosition;
    width = other.width;
    height = other.height;
    editText = other.editText;
    fontName = other.fontName;
    limit = other.limit;
    caretPhase = other.caretPhase;
    caretPos = other.caretPos;
    textRect = other.textRect;
    frameRect = other.frameRect;
}

void ExEditBox::UpdateRects()
{
    textRect = IRect(0, 0, Render::GetStringWidthInFont(editText, fontName), Render::GetFontHeight(fontName));
    // The frame leaves room behind the text for the caret: a text of 50 by 16 gets a frame of 60
    // by 18, starting at -1, -1.
    frameRect = IRect(textRect.x - 1, textRect.y - 1, textRect.width + 10, textRect.height + 2);
}

bool ExEditBox::MouseDown(IPoint)
{
    // A negative caret means it has not been placed yet; a press puts it at the end and otherwise
    // leaves it where it is.
    if (caretPos < 0)
        caretPos = Core::Utf8Length(editText);
    return false;
}

void ExEditBox::MouseDoubleClick(IPoint point)
{
    point = IPoint(point.x - position.x, point.y - position.y);
    const int length = Core::Utf8Length(editText);
    if (!frameRect.Contains(point)) {
        caretPos = length;
        return;
    }
    caretPos = 0;
    // Looks for the longest beginning of the text that ends left of the point. With characters 10
    // wide and the point at x 25, the caret goes to 2. At x 0 or less nothing matches and it stays
    // at 0.
    for (int i = length; i >= 0; --i)
        if (Render::GetStringWidthInFont(Core::Utf8Substr(editText, 0, i), fontName) < point.x) {
            caretPos = i;
            return;
        }
}

void ExEditBox::MouseWheel(int) {}

void ExEditBox::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress") && DevMode()) {
        editKey(Core::StrToInt(message.getData()));
    } else if (message.is("EndInsertion")) {
        caretPos = Core::Utf8Length(editText);
    } else if (message.is("Set")) {
        EditBox::AcceptMessage(message);
        // The new text may be shorter than the old one, so the caret is brought back into range.
        caretPos = std::clamp(caretPos, 0, Core::Utf8Length(editText));
        UpdateRects();
    } else {
        EditBox::AcceptMessage(message);
    }
}

void ExEditBox::editKey(int code)
{
    // The caret shows fully for 3/7 s after every key before it blinks again.
    caretPhase = -3.0f;
    // Taken before the edit; the checks below all refer to the text as it was when the key
    // arrived.
    const int length = Core::Utf8Length(editText);
    switch (code) {
    case kRight:
        caretPos = std::min(caretPos + 1, length);
        break;
    case kLeft:
        caretPos = std::max(caretPos - 1, 0);
        break;
    case kEnd:
        caretPos = length;
        break;
    case kHome:
        caretPos = 0;
        break;
    case kDelete:
        // Delete removes the character behind the caret, so the caret keeps its place and at the
        // end nothing happens.
        if (length > 0 && caretPos < length) {
            editText = Core::Utf8Erase(editText, caretPos, 1);
            UpdateRects();
        }
        break;
    default:
        break;
    }
    // Negative codes are virtual keys, finished in the switch above; what follows deals with
    // characters.
    if (code < 0)
        return;
    // A text cannot be started with a space.
    if (code == 32 && length == 0)
        return;
    if (code == 8) {
        if (length > 0 && caretPos > 0) {
            // Backspace removes the character in front of the caret, which must then step back
            // with it.
            editText = Core::Utf8Erase(editText, caretPos - 1, 1);
            --caretPos;
            UpdateRects();
        }
        return;
    }
    // Enter adds nothing to the text but announces "Ok" through the message queue.
    if (code == 13) {
        Core::messageManager.putMessage(Message("Ok", "press"));
        return;
    }
    // Surrogate halves and numbers past the last code point are no characters.
    if (code <= 31 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || length >= limit)
        return;
    // The window already hands characters over as code points, so they are
    // encoded directly rather than read as a byte of the settings' code page.
    const std::string character = Core::Utf8Encode(static_cast<std::uint32_t>(code));
    editText = Core::Utf8Insert(editText, caretPos, character);
    UpdateRects();
    // One step per character, however many bytes its encoding takes.
    ++caretPos;
}

void ExEditBox::DrawBox(bool active)
{
    // An inactive box is a plain grey field without text or caret.
    if (!active) {
        FillEditorRect(frameRect, Color(230, 230, 230, 255));
        return;
    }
    FillEditorRect(frameRect, Color(255, 255, 255, 200), true);
    OutlineEditorRect(frameRect, Color(0, 0, 255, 255));

    Render::PushColor(color);
    Render::SetCurrentFont(fontName);
    Render::PrintString(position, editText, 1.0f, 0, false, false);
    const int caretX =
        position.x + Render::GetStringWidthInFont(Core::Utf8Substr(editText, 0, caretPos), fontName) - 1;
    // While the phase is negative the max holds it at 0, where the cosine gives full alpha 1.
    // After that the alpha swings smoothly between 1 and 0.
    Render::PushAlpha(0.5f + 0.5f * std::cos(std::max(caretPhase, 0.0f)));
    Render::PrintString(IPoint(caretX, position.y), "|", 1.0f, 0, false, false);
    Render::PopAlpha();
    Render::PopColor();
}
