#pragma once
// The panel the bone test tool's lists stand on: the column (0, 0, 100,
// 768) of the current transform in one colour, drawn untextured.
#include "math/Color.h"

void DrawBoneListPanel(const Color& colour);
