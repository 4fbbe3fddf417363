#pragma once
// Result codes of the render device's resource operations and their log
// names. The codes keep the numbers of the classic device result values, so
// log lines that print a code in decimal read the same as before.
#include <string>

namespace Render {

enum DeviceResult : long {
    kDeviceOk = 0,
    kOutOfVideoMemory = long(0x8876017C) - long(0x100000000),
    kWrongTextureFormat = long(0x88760818) - long(0x100000000),
    kUnsupportedColorOperation = long(0x88760819) - long(0x100000000),
    kUnsupportedColorArg = long(0x8876081A) - long(0x100000000),
    kUnsupportedAlphaOperation = long(0x8876081B) - long(0x100000000),
    kUnsupportedAlphaArg = long(0x8876081C) - long(0x100000000),
    kTooManyOperations = long(0x8876081D) - long(0x100000000),
    kConflictingTextureFilter = long(0x8876081E) - long(0x100000000),
    kUnsupportedFactorValue = long(0x8876081F) - long(0x100000000),
    kConflictingRenderState = long(0x88760821) - long(0x100000000),
    kUnsupportedTextureFilter = long(0x88760822) - long(0x100000000),
    kConflictingTexturePalette = long(0x88760826) - long(0x100000000),
    kDriverInternalError = long(0x88760827) - long(0x100000000),
    kNotFound = long(0x88760866) - long(0x100000000),
    kMoreData = long(0x88760867) - long(0x100000000),
    kDeviceLost = long(0x88760868) - long(0x100000000),
    kDeviceNotReset = long(0x88760869) - long(0x100000000),
    kNotAvailable = long(0x8876086A) - long(0x100000000),
    kInvalidDevice = long(0x8876086B) - long(0x100000000),
    kInvalidCall = long(0x8876086C) - long(0x100000000),
    kDriverInvalidCall = long(0x88760065) - long(0x100000000),
};

// The standard name of a code ("D3DERR_INVALIDCALL"), or null for any other
// code, success included.
const char* DeviceResultName(long code);
// Writes an error entry "<text> : <name>" for the named codes; nothing for others.
void D3DErrorName(const std::string& text, long code);

} // namespace Render
