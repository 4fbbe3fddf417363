/*
 * Helpers for item constructors and for values that decay to rest.
 */
#include "ISpy/ItemAttributes.h"

#include "Core/Log.h"

bool ReadRequiredTexture(const Core::XmlNode* node, const char* name, const std::string& objectId,
                         ISpyField* board, ItemTexturePtr& texture)
{
    if (!Core::HasAttr(node, name)) {
        Core::LogError("ISpyField", "the picture \"" + objectId + "\" has no \"" + name + "\": it makes no item");
        return false;
    }
    // Without a board the texture is left as it was, and the result is still true.
    if (board)
        texture = board->GetItemTexture(Core::GetStringAttr(node, name));
    return true;
}

float TowardZero(float value, float step)
{
    // By a step of 0.5, 2 becomes 1.5, -2 becomes -1.5 and 0.3 becomes 0.
    if (value > 0.0f)
        return value > step ? value - step : 0.0f;
    return value < -step ? value + step : 0.0f;
}
