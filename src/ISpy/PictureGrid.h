#pragma once
// Lays a grid mesh over an item's picture: the picture's image rectangle at
// the origin, with the texture coordinates of the image within its surface.
#include "GUI/GridMesh.h"

namespace Render {
class Texture;
}

// Nothing is laid without a picture.
void LayGridOverPicture(GUI::GridMesh& grid, const Render::Texture* picture);
