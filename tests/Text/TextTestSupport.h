#pragma once
// Fonts for the text tests: registered straight from load records with a
// picture that counts as uploaded but never reaches a device, so layout and
// measuring run without a window.
#include "Render/Font.h"
#include "Render/Texture.h"

#include <map>
#include <memory>
#include <string>

// A 24-bit uncompressed TGA header for a picture of w x h (pixels follow).
inline std::string TgaBytes(int w, int h)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(w & 0xFF);
    bytes[13] = char(w >> 8);
    bytes[14] = char(h & 0xFF);
    bytes[15] = char(h >> 8);
    bytes[16] = 24;
    bytes += std::string(size_t(w) * h * 3, '\xFF');
    return bytes;
}

struct Advance {
    int A, B, C;
};

inline std::shared_ptr<Render::Texture> FakeUploadedPicture()
{
    auto* texture = new Render::Texture();
    texture->handle = 1;
    texture->uploaded = true;
    return std::shared_ptr<Render::Texture>(texture, [](Render::Texture* t) {
        t->handle = 0; // no device texture was ever made
        delete t;
    });
}

// Registers name with the given line height, track and glyphs; the space
// width is height / 4.
inline void RegisterTestFont(const std::string& name, int height, const std::map<int, Advance>& glyphs, int track = 0,
                             float scale = 1.0f, float spaceCoeff = 0.0f)
{
    Render::FontLoadRecord record;
    record.name = name;
    record.texture = FakeUploadedPicture();
    record.height = height;
    record.spaceWidth = height / 4;
    record.track = track;
    record.scale = scale;
    record.spaceCoeff = spaceCoeff;
    record.textureWidth = 256;
    record.textureHeight = 256;
    for (const auto& [code, a] : glyphs) {
        Render::FontChar c;
        c.code = code;
        c.A = a.A;
        c.B = a.B;
        c.C = a.C;
        c.cellHeight = height;
        record.chars.push_back(c);
    }
    Render::RegisterFont(record);
}

// "default": height 20 (space 5), every printable ASCII letter and mark 10 wide.
inline void RegisterDefaultTestFont()
{
    if (Render::IsFontLoaded("default"))
        return;
    std::map<int, Advance> glyphs;
    for (int c = 33; c < 127; ++c)
        glyphs[c] = {0, 10, 0};
    RegisterTestFont("default", 20, glyphs);
}
