#pragma once
// Test helpers for DDS pictures: a writer of DDS files (2D, cube and volume;
// blocks or 32-bit pixels), solid-colour blocks, and a hidden window with
// the render device that is torn down after each suite, so suites that make
// devices of their own still get a fresh one.
#include "Render/BlockCompression.h"
#include "Render/RenderDeviceImpl.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ddstest {

enum class DdsKind { Plain, Cube, Volume };

struct DdsSpec {
    int width = 4, height = 4, depth = 1, mips = 1;
    unsigned fourCC = 0; // 0: 32-bit B8G8R8A8 pixels
    DdsKind kind = DdsKind::Plain;
};

inline void put32(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// The 128-byte header followed by data as given.
inline std::vector<unsigned char> ddsFile(const DdsSpec& s, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> b(128, 0);
    put32(b, 0, 0x20534444u);
    put32(b, 4, 124);
    put32(b, 8, 0x1007 | (s.mips > 1 ? 0x20000 : 0) | (s.kind == DdsKind::Volume ? 0x800000 : 0));
    put32(b, 12, uint32_t(s.height));
    put32(b, 16, uint32_t(s.width));
    put32(b, 20, uint32_t(s.fourCC ? Render::BlockLevelSize(s.width, s.height, s.fourCC) : size_t(s.width) * 4));
    put32(b, 24, uint32_t(s.depth));
    put32(b, 28, uint32_t(s.mips));
    put32(b, 76, 32);
    if (s.fourCC) {
        put32(b, 80, 0x4);
        put32(b, 84, s.fourCC);
    } else {
        put32(b, 80, 0x41);
        put32(b, 88, 32);
        put32(b, 92, 0xFF0000);
        put32(b, 96, 0xFF00);
        put32(b, 100, 0xFF);
        put32(b, 104, 0xFF000000u);
    }
    put32(b, 108, 0x1000);
    if (s.kind == DdsKind::Cube)
        put32(b, 112, 0x200 | 0xFC00);
    else if (s.kind == DdsKind::Volume)
        put32(b, 112, 0x200000);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline uint16_t to565(int r, int g, int b) { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A DXT1 block of one colour (every index 0).
inline std::vector<unsigned char> solidDxt1(int r, int g, int b)
{
    const uint16_t c = to565(r, g, b);
    return {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), 0, 0, 0, 0, 0, 0};
}

// A hidden window with the render device, one per suite.
class DeviceSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(OpenHeadlessDevice(window, dev));
        folder = std::filesystem::temp_directory_path() / ("orchavel_dds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    static void TearDownTestSuite()
    {
        dev.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

protected:
    void SetUp() override { ASSERT_TRUE(dev && dev->gl().isReady()); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    static inline std::unique_ptr<Platform::Window> window;
    static inline std::unique_ptr<Render::RenderDeviceImpl> dev;
    static inline std::filesystem::path folder;
};

} // namespace ddstest
