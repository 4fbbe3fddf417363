/*
 * Keeps one line of UTF-8 text that is edited only at its end, and draws it with a caret behind
 * it. Messages drive it: "KeyPress" carries a key code as decimal text into keyPress, "Set" and
 * "Clear" replace the whole text, and a "Text" query reads it back. Update moves the caret's phase
 * on, keyPress sets it back, and Draw turns it into the caret's opacity.
 */
#include "GUI/EditBox.h"

#include <cmath>

#include "Core/LocaleSettings.h"
#include "Core/MessageManager.h"
#include "Core/StringUtils.h"
#include "Core/Utf8.h"
#include "GUI/ButtonXml.h"
#include "Render/Font.h"
#include "Render/Primitives.h"

namespace GUI {

namespace {

// Characters arrive as code points from the window; those above one byte
// have no code-page form and are encoded directly.
std::string characterText(int code)
{
    // A code below 256 is one byte in the code page of the current locale, so what it stands for
    // depends on that setting.
    if (code < 256)
        return Core::ToUtf8(std::string(1, static_cast<char>(code)), Core::localeSettings.getValue());
    return Core::WideToUtf8(std::wstring(1, static_cast<wchar_t>(code)));
}

} // namespace

EditBox::EditBox(const std::string& name_, const Core::XmlNode* element) : Widget(name_, element)
{
    readKeys(element);
}

EditBox::EditBox(const std::string& name_, const TiXmlElement* element) : Widget(name_, element)
{
    readKeys(element);
}

EditBox::~EditBox() = default;

template <class Node>
void EditBox::readKeys(const Node* element)
{
    // Set before the null check, so that a box built without an element has it too.
    freeze = true;
    if (!element)
        return;
    if (xml::has(element, "limit"))
        limit = xml::integer(element, "limit");
    for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child))
        if (std::string(xml::name(child)) == "font")
            fontName = xml::str(child, "name");
}

void EditBox::keyPress(int code)
{
    // Draw treats a negative phase as 0, so at 7 units a second the caret stays solid for 3 / 7,
    // about 0.43 seconds, after a key and then blinks.
    caretPhase = -3.0f;
    if (code < 0)
        return;
    // A text can not begin with a space typed by the user.
    if (code == 32 && editText.empty())
        return;
    if (code == 8) {
        // Backspace removes a whole character, which may be several bytes; an empty text has none
        // to take away.
        if (!editText.empty())
            editText = Core::Utf8Substr(editText, 0, Core::Utf8Length(editText) - 1);
        return;
    }
    if (code == 13) {
        Core::messageManager.putMessage(Message("Ok", "press"));
        return;
    }
    // The limit counts characters, not bytes, and is tested after Backspace and Enter so that both
    // still work in a full box.
    if (Core::Utf8Length(editText) >= limit)
        return;
    const std::string added = characterText(code);
    if (added.empty())
        return;
    const std::string longer = editText + added;
    // A character the font cannot draw adds no width: it is dropped.
    if (Render::GetStringWidthInFont(longer, fontName) != Render::GetStringWidthInFont(editText, fontName))
        editText = longer;
}

void EditBox::Update(float dt) { caretPhase += 7.0f * dt; }

void EditBox::Draw()
{
    Render::SetCurrentFont(fontName);
    Render::PrintString(position, editText, 1.0f, 0, false, false);
    Render::PushAlpha(0.5f + 0.5f * std::cos(std::max(0.0f, caretPhase)));
    Render::PrintString(IPoint(position.x + Render::GetStringWidth(editText), position.y), "|", 1.0f, 0, false,
                        false);
    Render::PopAlpha();
}

void EditBox::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress"))
        keyPress(Core::StrToInt(message.getData()));
    else if (message.is("Set"))
        editText = message.getData();
    else if (message.is("Clear"))
        editText.clear();
}

Message EditBox::QueryState(const Message& message)
{
    if (message.is("Text"))
        return Message(name, editText);
    return Message();
}

} // namespace GUI
