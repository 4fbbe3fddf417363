#pragma once
// Where the bone test lists report the user's choices: the widget
// "BoneTestWidget" of the layer "BoneTestWidget", found through the layer
// registry at every send. A missing layer or widget is logged and the
// message dropped.
#include "Core/Message.h"

void SendToBoneTestWidget(const Message& message);
