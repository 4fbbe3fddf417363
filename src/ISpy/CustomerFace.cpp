#include "ISpy/CustomerFace.h"

CustomerFace::CustomerFace(const Core::XmlNode* element, const Core::XmlNode* skeletonRoot)
{
    scale = Core::GetFloatAttr(element, "scale");
    y = Core::GetFloatAttr(element, "y");
    path = Core::GetStringAttr(element, "path");
    skeleton.Load(skeletonRoot);
}
