#include "Hall/HallSeno.h"

#include "Hall/FittingSupport.h"

namespace {

// The picture's right edge is loose straw that does not count.
const int kLooseStraw = 25;

} // namespace

HallSeno::HallSeno(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_) {}

HallSeno::~HallSeno() = default;

void HallSeno::MouseMove(const IPoint& point)
{
    if (!texture)
        return;
    VevezAppearObject::MouseMove(point);
    HallFitting::HoverPicture(*this, point, kLooseStraw);
}
