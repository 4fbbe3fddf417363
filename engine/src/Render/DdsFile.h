#pragma once
// Reads a whole DDS file of a 2D, cube-map or volume picture for the
// device's loaders: checks the header and every size it implies against the
// file before anything is used, and names where each face (or volume) and
// mip level lies in the file's bytes.
#include <cstddef>
#include <string>
#include <vector>

namespace Render {

class DdsFile {
public:
    enum Kind { kPlain, kCube, kVolume };
    // Pixels are block data (fourCC set) or four-byte blue, green, red, alpha
    // (32-bit files as stored; 24-bit files are widened with alpha 255).
    struct Level {
        int width = 0, height = 0, depth = 1;
        std::size_t offset = 0; // into bytes()
        std::size_t size = 0;
    };

    // Reads the file (packed archives first, then the disk). False, with
    // error() saying why, for a missing, short or unsupported file.
    bool Load(const std::string& path);
    // The same checks over bytes already in memory.
    bool Parse(std::vector<unsigned char> bytes);

    Kind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    int mipCount() const { return mipCount_; }
    unsigned fourCC() const { return fourCC_; }
    bool hasAlpha() const { return alpha_; }
    int faceCount() const { return kind_ == kCube ? 6 : 1; }
    // Level k of face f (faces +X, -X, +Y, -Y, +Z, -Z for a cube).
    const Level& level(int face, int k) const { return levels_[std::size_t(face) * mipCount_ + k]; }
    const unsigned char* data(const Level& l) const { return bytes_.data() + l.offset; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why);

    std::vector<unsigned char> bytes_;
    std::vector<Level> levels_;
    Kind kind_ = kPlain;
    int width_ = 0, height_ = 0, depth_ = 1, mipCount_ = 1;
    unsigned fourCC_ = 0;
    bool alpha_ = false;
    std::string error_;
};

} // namespace Render
