#pragma once
// A line of the maker's logo: its picture is revealed from the left edge as
// its clock runs, with a soft edge.
#include "Screens/VelmoraLogoBase.h"

namespace Render {
class Texture;
}

class VelmoraLine : public VelmoraLogoBase
{
public:
    // The item keys and "textureId".
    VelmoraLine(const Core::XmlNode* element, VelmoraLogo* logo);

    void Draw() override;

    Render::Texture* texture = nullptr; // the resource manager's
};
