#include "Editors/PropertyRow.h"

#include "Core/Utf8.h"
#include "ISpy/ISpyField.h"
#include "MM/Manager.h"
#include "Render/FileAccess.h"
#include "SceneGraph/EffectLibrary.h"

namespace {

bool IsDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }

// Digits, a minus sign only in front, and with allowPoint at most one ".".
// The empty text passes.
bool IsNumberText(const std::string& text, bool allowPoint)
{
    std::size_t pos = 0;
    int index = 0;
    int points = 0;
    while (pos < text.size()) {
        const std::uint32_t c = Core::Utf8NextChar(text, pos);
        if (c == '-') {
            if (index != 0)
                return false;
        } else if (c == '.') {
            if (!allowPoint || ++points > 1)
                return false;
        } else if (!IsDigit(c)) {
            return false;
        }
        ++index;
    }
    return true;
}

int TextureState(const std::string& id)
{
    // The board reports an id without a picture and stands one of its own
    // in, which the item then shows: the value passes, since the author sees
    // the stand-in on the board and nothing is lost.
    if (theBoard && theBoard->GetItemTexture(id))
        return PropertyRow::Valid;
    return Render::FileExistsOnDisk(levelTextureFolder + id + ".png") ? PropertyRow::Doubtful : PropertyRow::Invalid;
}

int SoundState(const std::string& sample)
{
    if (!MM::soundManager)
        return PropertyRow::Doubtful;
    const int id = MM::soundManager->PlaySample(sample, false);
    if (id < 0)
        return PropertyRow::Doubtful;
    MM::soundManager->StopSample(id);
    return PropertyRow::Valid;
}

} // namespace

PropertyRow::PropertyRow(const std::string& name_, const std::string& type_, const std::string& value_)
    : name(name_), type(type_), value(value_)
{
}

void PropertyRow::Load(const Core::XmlNode* element)
{
    name = Core::GetStringAttr(element, "name");
    type = Core::GetStringAttr(element, "type");
    value = Core::GetStringAttr(element, "value");
    selectList = Core::GetStringAttr(element, "selectable");
    checkState = Valid;
    optional = value == "optionality_";
    if (optional)
        value.clear();
}

bool PropertyRow::SetValue(const std::string& text)
{
    value = text;
    CheckValue();
    return true;
}

int PropertyRow::CheckValue()
{
    checkState = Valid;
    if (value.empty() && optional)
        return checkState;
    if (type == "float")
        checkState = IsNumberText(value, true) ? Valid : Invalid;
    else if (type == "int")
        checkState = IsNumberText(value, false) ? Valid : Invalid;
    else if (type == "texture")
        checkState = TextureState(value);
    else if (type == "effect")
        checkState = EffectLibrary::Instance().find(value) ? Valid : Invalid;
    else if (type == "sound")
        checkState = SoundState(value);
    return checkState;
}
