#pragma once
// Small readers the moving item kinds share: a picture named by a texture id
// attribute that the item cannot be drawn without, and the factory's maker
// for kinds that may find their element incomplete.
#include <string>

#include "ISpy/ISpyField.h"
#include "ISpy/ISpyItem.h"

// The picture of the id in the attribute; false, with a log line naming the
// item, when the attribute is absent.
bool ReadRequiredTexture(const Core::XmlNode* node, const char* name, const std::string& objectId,
                         ISpyField* board, ItemTexturePtr& texture);

// Moves value toward 0 by step, never past it.
float TowardZero(float value, float step);

// The maker of a kind with a `whole` flag: an item whose element lacks what
// it cannot work without makes no item (its constructor has said why).
template <class T>
ISpyItemPtr MakeWholeItem(const Core::XmlNode* element, ISpyField* board)
{
    boost::shared_ptr<T> item(new T(element, board));
    return item->whole ? ISpyItemPtr(item) : ISpyItemPtr();
}
