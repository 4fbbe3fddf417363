#pragma once
// The engine's sound: the manager, the OpenAL output, the Ogg decoder.
#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "MM/OggDecoder.h"
#include "MM/SoundBindings.h"
