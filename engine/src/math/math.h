#pragma once
// The engine's value types and numeric helpers in one include.
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/MathUtils.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Random.h"
#include "math/Vector3.h"
