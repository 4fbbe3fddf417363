#pragma once
// The board's lookup of an item picture by level texture id without the
// report and the stand-in picture of ISpyField::GetItemTexture: empty when
// the id has no picture of its own.
#include <string>

#include "ISpy/ISpyItem.h"

class ISpyField;

ItemTexturePtr FindItemTexture(ISpyField& board, const std::string& id);
