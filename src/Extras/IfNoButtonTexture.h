#pragma once
// A picture of the more-games page that stands in for the TryMore button:
// the page draws it only while that button is not shown.
#include <string>

#include "Extras/MVGTexture.h"

class IfNoButtonTexture : public MVGTexture
{
public:
    using MVGTexture::MVGTexture;

    // Whatever the element's "type" says.
    std::string GetType() const override { return "IfNoButtonTexture"; }
};
