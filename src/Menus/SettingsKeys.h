#pragma once
// Readers of the newspaper's settings file shared by the newspaper and the
// quest photo: a point of "x" and "y", and a curve of "key" values.
#include <tinyxml.h>

#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

// The point of an element's "x" and "y" ((0, 0) without the element).
FPoint ReadXmlPoint(const TiXmlElement* element);
// The "key" attributes of the parent's children of that kind, in order, as
// an open curve; empty without a parent.
void ReadSplineKeys(const TiXmlElement* parent, const char* kind, SceneGraph::SplinePath<float>& path);
