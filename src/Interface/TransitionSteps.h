#pragma once
// Steps the screen transitions take on the screen as they run: a layer of
// their own taken off again, the script functions named in their
// parameters, and the hover states brought up to date once the picture has
// changed under a still mouse.
#include <string>

class Layer;

namespace Transition {

// Takes the layer off the screen: popped when it lies on top, else removed
// by name from wherever it stands; logged under `controller` when it is no
// longer on the screen at all. Another layer on top is left where it is.
void TakeOff(const std::string& controller, Layer* layer);

// Runs the script function of that name when the name is not empty.
void CallIfNamed(const std::string& function);

// A mouse move at the mouse's current place.
void RefreshHover();

} // namespace Transition
