/*
 * Turns a device result code into its Direct3D constant name and logs that name behind the
 * caller's text. The logging goes through the lookup, so a code the switch does not list makes no
 * log entry.
 */
#include "Render/DeviceErrors.h"

#include "Core/Log.h"

namespace Render {

// The names are string literals, so a caller may keep the pointer and must not free it. A new code
// needs its case here, otherwise it counts as unnamed and is not logged.
const char* DeviceResultName(long code)
{
    switch (code) {
    case kOutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
    case kWrongTextureFormat: return "D3DERR_WRONGTEXTUREFORMAT";
    case kUnsupportedColorOperation: return "D3DERR_UNSUPPORTEDCOLOROPERATION";
    case kUnsupportedColorArg: return "D3DERR_UNSUPPORTEDCOLORARG";
    case kUnsupportedAlphaOperation: return "D3DERR_UNSUPPORTEDALPHAOPERATION";
    case kUnsupportedAlphaArg: return "D3DERR_UNSUPPORTEDALPHAARG";
    case kTooManyOperations: return "D3DERR_TOOMANYOPERATIONS";
    case kConflictingTextureFilter: return "D3DERR_CONFLICTINGTEXTUREFILTER";
    case kUnsupportedFactorValue: return "D3DERR_UNSUPPORTEDFACTORVALUE";
    case kConflictingRenderState: return "D3DERR_CONFLICTINGRENDERSTATE";
    case kUnsupportedTextureFilter: return "D3DERR_UNSUPPORTEDTEXTUREFILTER";
    case kConflictingTexturePalette: return "D3DERR_CONFLICTINGTEXTUREPALETTE";
    case kDriverInternalError: return "D3DERR_DRIVERINTERNALERROR";
    case kNotFound: return "D3DERR_NOTFOUND";
    case kMoreData: return "D3DERR_MOREDATA";
    case kDeviceLost: return "D3DERR_DEVICELOST";
    case kDeviceNotReset: return "D3DERR_DEVICENOTRESET";
    case kNotAvailable: return "D3DERR_NOTAVAILABLE";
    case kInvalidDevice: return "D3DERR_INVALIDDEVICE";
    case kInvalidCall: return "D3DERR_INVALIDCALL";
    case kDriverInvalidCall: return "D3DERR_DRIVERINVALIDCALL";
    default: return nullptr;
    }
}

void D3DErrorName(const std::string& text, long code)
{
    // Success has no case in the switch, so a caller can pass a result on without testing it
    // first.
    if (const char* name = DeviceResultName(code))
        Core::globalLog.Error(text + " : " + name);
}

} // namespace Render
