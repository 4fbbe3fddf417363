#pragma once
// One "sample" entry of a description's "Sounds" section, as the sound
// manager takes it.
#include <string>

#include "Core/XmlUtils.h"

namespace Core {

struct SampleDescription
{
    std::string id;
    std::string path;
    int mode = 0;       // "stream" 1, "cache" 2, "stream+cache" 3, else 0
    int mix = 2;        // most voices of the sample at one time
    float volumeFactor = 1.0f;
    std::string group;
    int volumeMode = 0; // "sound" 1, "music" 2, "ambience" 3, else 0
    float pan = 0.0f;
    bool pausable = true;
};

// The entry's attributes with their defaults; the group falls back to the section's.
SampleDescription ReadSampleDescription(const XmlNode* sample, const std::string& defaultGroup);

} // namespace Core
