// Cube and volume textures: descriptions, whole-file uploads of DDS cube
// maps and volumes read back face by face and slice by slice, damaged
// files, and the device's binding chain.
#include "DdsTestSupport.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/CubeTexture.h"
#include "Render/ResourceFactory.h"
#include "Render/Texture.h"
#include "Render/VolumeTexture.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

using namespace ddstest;
using Platform::GLTextureKind;

namespace {

// Members stand in the byte order of a 32-bit pixel, so {0, 0, 255} is red.
struct Bgr {
    int b, g, r;
};

// Six colours that survive 5-6-5 rounding exactly.
const Bgr kFaceColours[6] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};

// Gives count pixels of four bytes each with alpha 255, matching the uncompressed layout that
// ddsFile describes when its format code is 0.
std::vector<unsigned char> solidPixels(int count, const Bgr& c)
{
    std::vector<unsigned char> p;
    for (int i = 0; i < count; ++i)
        p.insert(p.end(), {static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.g),
                           static_cast<unsigned char>(c.r), 255});
    return p;
}

std::vector<unsigned char> solidBlocks(int count, const Bgr& c)
{
    std::vector<unsigned char> p;
    for (int i = 0; i < count; ++i) {
        // solidDxt1 takes red first while Bgr holds blue first, so the arguments are turned round
        // here; passing them in member order would swap red and blue.
        auto b = solidDxt1(c.r, c.g, c.b);
        p.insert(p.end(), b.begin(), b.end());
    }
    return p;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// rapidxml parses in place: it writes into the buffer, and its nodes point into it. The text is
// therefore kept beside the document, and must stay unchanged for as long as an element is in use.
struct Description {
    std::string text;
    rapidxml::xml_document<> doc;
    explicit Description(const std::string& xml) : text(xml) { doc.parse<0>(&text[0]); }
    rapidxml::xml_node<>* element() { return doc.first_node(); }
};

// A flat picture of one white pixel.
class PixelTextureForCube : public Render::DeviceTexture {
public:
    PixelTextureForCube()
    {
        width = height = 1;
        id = "flat";
    }
    // The pointer leads into this object, so it has to outlive any upload that reads from it.
    const void* uploadPixels() const override { return &pixel; }
    uint32_t pixel = 0xFFFFFFFF;
};

} // namespace

TEST(CubeTextureDescription, PathAndFilter)
{
    struct Case {
        const char* xml;
        bool made;
        int filter;
        const char* path;
    };
    // A missing path gives no texture, while an empty one still does. Only the exact word NEAREST
    // selects filter 0; the lower-case spelling leaves the default of 1.
    const Case cases[] = {
        {"<textureCube id='a'/>", false, 1, ""},
        {"<textureCube path='sky.dds'/>", true, 1, "sky.dds"},
        {"<textureCube path='sky.dds' filter='NEAREST'/>", true, 0, "sky.dds"},
        {"<textureCube path='sky.dds' filter='nearest'/>", true, 1, "sky.dds"},
        {"<textureCube path=''/>", true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The same text is parsed twice, giving the cube and the volume a document each. The
        // volume accepts it although the element is named textureCube, so these two attributes
        // follow one set of rules for both kinds.
        Description cube(c.xml), volume(c.xml);
        auto t = Render::CubeTexture::FromDescription(cube.element());
        auto v = Render::VolumeTexture::FromDescription(volume.element());
        ASSERT_EQ(t != nullptr, c.made);
        ASSERT_EQ(v != nullptr, c.made);
        if (!c.made)
            continue;
        EXPECT_EQ(t->path, c.path);
        EXPECT_EQ(t->filter, c.filter);
        EXPECT_EQ(v->filter, c.filter);
        EXPECT_EQ(t->addressMode, 1);
        // Reading a description only records the settings; nothing has gone to the device yet.
        EXPECT_FALSE(t->uploaded);
    }
}

class CubeTextureTest : public DeviceSuite {
protected:
    // A cube DDS of six solid 8 x 8 faces with two mip levels.
    std::string writeCube(const std::string& name, unsigned fourCC)
    {
        DdsSpec spec;
        spec.width = spec.height = 8;
        spec.mips = 2;
        spec.fourCC = fourCC;
        spec.kind = DdsKind::Cube;
        std::vector<unsigned char> data;
        for (const Bgr& c : kFaceColours) {
            // A DDS cube map stores one face with all its mip levels before the next face begins.
            // Writing all the large levels first would mix up the colours of faces and levels.
            for (int side : {8, 4}) {
                // Side 8 takes 4 blocks or 64 pixels, side 4 takes 1 block or 16 pixels. A DXT1
                // face is thus 32 + 8 = 40 bytes and the six together 240.
                auto level = fourCC ? solidBlocks((side / 4) * (side / 4), c) : solidPixels(side * side, c);
                data.insert(data.end(), level.begin(), level.end());
            }
        }
        const std::string file = path(name);
        writeFile(file, ddsFile(spec, data));
        return file;
    }
};

TEST_F(CubeTextureTest, EveryFaceReadsBackItsColour)
{
    for (unsigned fourCC : {0u, Render::kFourCcDxt1}) {
        SCOPED_TRACE(fourCC);
        Description d("<textureCube path='" + writeCube("cube" + std::to_string(fourCC) + ".dds", fourCC) + "'/>");
        // The factory hands over ownership of the cube, so it is held in a unique_ptr.
        std::unique_ptr<Render::CubeTexture> cube(TheResourceFactory().CreateCubeTexture(d.element()));
        ASSERT_TRUE(cube);
        TheResourceFactory().UploadCubeTexture(cube.get());
        ASSERT_NE(cube->handle, 0u);
        EXPECT_TRUE(cube->uploaded);
        for (int face = 0; face < 6; ++face)
            for (int level : {0, 1}) {
                std::vector<uint8_t> read;
                int w = 0, h = 0, depth = 0;
                ASSERT_TRUE(dev->gl().readTextureImage(cube->handle, GLTextureKind::Cube, face, level, read, w, h, depth));
                // Level 0 is 8 wide and level 1 is 4.
                EXPECT_EQ(w, 8 >> level);
                const Bgr& c = kFaceColours[face];
                // Every pixel is compared, without its alpha. As a face has a single colour, this
                // proves the order of faces and levels but not which way up a face is.
                for (size_t i = 0; i < read.size(); i += 4)
                    ASSERT_EQ((std::vector<int>{read[i], read[i + 1], read[i + 2]}), (std::vector<int>{c.b, c.g, c.r}))
                        << "face " << face << " level " << level;
            }
        // Release drops the device texture but leaves the object alive, which is why its fields
        // can still be checked before the unique_ptr deletes it.
        TheResourceFactory().ReleaseCubeTexture(cube.get());
        EXPECT_EQ(cube->handle, 0u);
        EXPECT_FALSE(cube->uploaded);
    }
}

TEST_F(CubeTextureTest, VolumeSlicesReadBackInOrder)
{
    // 4 x 4 x 4, one colour per slice, as pixels and as DXT1 (decoded for the volume).
    for (unsigned fourCC : {0u, Render::kFourCcDxt1}) {
        SCOPED_TRACE(fourCC);
        DdsSpec spec;
        spec.width = spec.height = spec.depth = 4;
        spec.fourCC = fourCC;
        spec.kind = DdsKind::Volume;
        std::vector<unsigned char> data;
        for (int z = 0; z < 4; ++z) {
            // A 4 x 4 slice is one DXT1 block or 16 pixels. The four slices use the first four
            // colours, so slices in the wrong order would show.
            auto slice = fourCC ? solidBlocks(1, kFaceColours[z]) : solidPixels(16, kFaceColours[z]);
            data.insert(data.end(), slice.begin(), slice.end());
        }
        const std::string file = path("volume" + std::to_string(fourCC) + ".dds");
        writeFile(file, ddsFile(spec, data));
        Render::VolumeTexture volume;
        volume.path = file;
        volume.Upload();
        ASSERT_NE(volume.handle, 0u);
        std::vector<uint8_t> read;
        int w = 0, h = 0, depth = 0;
        ASSERT_TRUE(dev->gl().readTextureImage(volume.handle, GLTextureKind::Volume, 0, 0, read, w, h, depth));
        // The depth must be right before the loop below indexes the buffer by slice.
        ASSERT_EQ(depth, 4);
        for (int z = 0; z < 4; ++z) {
            // A slice takes 16 * 4 = 64 bytes, and pixel 5 of it is (1, 1). For z = 2 the offset
            // is 128 + 20 = 148.
            const unsigned char* p = &read[size_t(z) * 16 * 4 + 5 * 4];
            const Bgr& c = kFaceColours[z];
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{c.b, c.g, c.r})) << "slice " << z;
        }
    }
}

TEST_F(CubeTextureTest, DamagedFilesLogAndGiveNoTexture)
{
    const std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/cube_texture_log.htm";
    const std::string good = writeCube("good.dds", Render::kFourCcDxt1);
    std::ifstream in(good, std::ios::binary);
    // The extra brackets round the first iterator keep this from being read as the declaration of
    // a function.
    std::vector<unsigned char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Each variant starts from a fresh copy of the good file, so one case's damage does not carry
    // into another. The result is the path of the file it wrote.
    auto variant = [&](const std::string& name, const std::function<void(std::vector<unsigned char>&)>& change) {
        std::vector<unsigned char> b = whole;
        change(b);
        writeFile(path(name), b);
        return path(name);
    };
    struct Case {
        std::string file;
        const char* logged;
    };
    // The good file is 128 + 240 = 368 bytes, and the first case drops just the last one. The
    // five-face case clears one of the six face bits at offset 112, and the flat case clears that
    // whole field. The huge case claims 2^30 pixels each way, a product far beyond 32 bits. The
    // missing file is never written.
    const Case cases[] = {
        {variant("truncated.dds", [](auto& b) { b.resize(b.size() - 1); }), "The DDS data is incomplete."},
        {variant("header.dds", [](auto& b) { b.resize(60); }), "The DDS header is incomplete."},
        {variant("five-faces.dds", [](auto& b) { put32(b, 112, 0x200 | 0x7C00); }),
         "The DDS cube map does not have six square faces."},
        {variant("huge.dds", [](auto& b) { put32(b, 12, 0x40000000); put32(b, 16, 0x40000000); }),
         "The DDS picture size is not usable."},
        {variant("flat.dds", [](auto& b) { put32(b, 112, 0); }), "The file is not a cube map."},
        {path("missing.dds"), "The file is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The log is set up again for each case, before the upload whose messages are looked for.
        Core::globalLog.WriteHeader(logFile, true);
        Render::CubeTexture cube;
        cube.path = c.file;
        cube.Upload();
        EXPECT_EQ(cube.handle, 0u);
        EXPECT_FALSE(cube.uploaded);
        const std::string text = readText(logFile);
        // The message must name the file as well as the reason, so a reader of the log can tell
        // which picture failed.
        EXPECT_NE(text.find("Can't load texture " + c.file + ". " + c.logged), std::string::npos) << text;
        EXPECT_NE(text.find("RenderDeviceImpl::Upload, 1 : D3DERR_INVALIDCALL"), std::string::npos);
    }
}

TEST_F(CubeTextureTest, BindingTakesTheStageAndAFlatBindTakesItBack)
{
    Render::CubeTexture cube;
    cube.id = "sky";
    cube.path = writeCube("bind.dds", 0);
    cube.filter = 0;
    const std::string logFile = std::string(ORCHAVEL_BINARY_DIR) + "/cube_bind_log.htm";
    Core::globalLog.WriteHeader(logFile, true);
    // Not uploaded yet: the bind reports it and uploads.
    cube.Bind(0, 0);
    // The name after the # is the texture's id, not its path.
    EXPECT_NE(readText(logFile).find("Upload has not called for texture #sky"), std::string::npos);
    ASSERT_NE(cube.handle, 0u);
    EXPECT_TRUE(cube.current);
    // The binding is recorded in three places that must agree: the cube's own mark, the device's
    // pointer to it, and the handle and kind in stage 0.
    EXPECT_EQ(dev->boundCubeTexture(), &cube);
    const Platform::StageState& s = dev->drawState().stages[0];
    EXPECT_EQ(s.texture, cube.handle);
    EXPECT_EQ(s.kind, GLTextureKind::Cube);
    // Filter 0, set on the cube above, arrives at the stage as non-linear sampling.
    EXPECT_FALSE(s.linear);
    EXPECT_EQ(s.colorOp, Platform::StageOp::Modulate);

    PixelTextureForCube flat;
    // A stage holds one texture, so binding a flat one must also clear the cube's mark and the
    // device's pointer to it.
    dev->Bind(&flat, 0, 0);
    EXPECT_FALSE(cube.current);
    EXPECT_EQ(dev->boundCubeTexture(), nullptr);
    EXPECT_EQ(dev->drawState().stages[0].kind, GLTextureKind::Flat);
    dev->ReleaseTexture(flat);

    // The cube is still uploaded here. Releasing it while bound must empty the stage as well, or
    // the stage would keep the handle of a texture that is gone.
    cube.Bind(0, 0);
    cube.Release();
    EXPECT_FALSE(cube.current);
    EXPECT_EQ(dev->boundCubeTexture(), nullptr);
    EXPECT_EQ(dev->drawState().stages[0].texture, 0u);
}

// Each kind has a bound texture of its own: releasing the bound one of either
// kind takes its mark and the device's binding with it.
TEST_F(CubeTextureTest, ReleasingTheBoundTextureOfEitherKindForgetsIt)
{
    Render::CubeTexture cube;
    cube.path = writeCube("release.dds", 0);
    DdsSpec spec;
    spec.kind = DdsKind::Volume;
    spec.depth = 2;
    Render::VolumeTexture volume;
    volume.path = path("release-volume.dds");
    // The spec keeps its default 4 x 4 size with a depth of 2, so the data is 4 * 4 * 2 = 32
    // pixels.
    writeFile(volume.path, ddsFile(spec, solidPixels(32, kFaceColours[0])));

    // The bound texture is passed as a function rather than a value, because the device has to be
    // asked again after the release. A failed ASSERT leaves only this lambda, so the other kind is
    // still tried.
    const auto bindAndRelease = [this](auto& texture, auto boundOfKind) {
        texture.Bind(0, 0);
        ASSERT_TRUE(texture.current);
        ASSERT_EQ(boundOfKind(), &texture);
        texture.Release();
        EXPECT_FALSE(texture.current);
        EXPECT_EQ(boundOfKind(), nullptr);
        EXPECT_EQ(texture.handle, 0u);
        EXPECT_FALSE(texture.uploaded);
        EXPECT_EQ(dev->drawState().stages[0].texture, 0u);
    };
    {
        SCOPED_TRACE("cube");
        bindAndRelease(cube, [this] { return dev->boundCubeTexture(); });
    }
    {
        SCOPED_TRACE("volume");
        bindAndRelease(volume, [this] { return dev->boundVolumeTexture(); });
    }
}

TEST_F(CubeTextureTest, DescribedCubesAndVolumesAreFiledAndUploaded)
{
    const std::string cubeFile = writeCube("described.dds", Render::kFourCcDxt1);
    DdsSpec spec;
    spec.kind = DdsKind::Volume;
    spec.depth = 2;
    const std::string volumeFile = path("described-volume.dds");
    writeFile(volumeFile, ddsFile(spec, solidPixels(32, kFaceColours[0])));
    // The cube names its group on the parent element and says nothing of uploading. The volume has
    // no group and turns uploading off, so one text covers both the defaults and the explicit
    // settings.
    std::string text = "<Resources><TexturesCube group='Sky'><textureCube id='sky' path='" + cubeFile +
                       "' filter='NEAREST'/></TexturesCube><Textures3D><texture3D id='fog' path='" + volumeFile +
                       "' upload='false'/></Textures3D></Resources>";
    Core::ResourceManagerImpl& manager = Core::ResourceManagerImpl::Instance();
    // The loader is given a pointer to writable characters, so the text is a named string that
    // lasts beyond the call.
    manager.LoadDescriptionText(&text[0]);

    Render::CubeTexture* cube = manager.cubeTextureMap().Get("sky");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->id, "sky");
    EXPECT_EQ(cube->group, "Sky");
    EXPECT_EQ(cube->filter, 0);
    // With no upload attribute the cube goes to the device while the description is being loaded.
    EXPECT_NE(cube->handle, 0u);

    Render::VolumeTexture* volume = manager.volumeTextureMap().Get("fog");
    ASSERT_NE(volume, nullptr);
    // A list without a group attribute files its textures under Common.
    EXPECT_EQ(volume->group, "Common");
    EXPECT_EQ(volume->handle, 0u); // "upload" false: it waits for its group
    manager.UploadGroup("Common");
    EXPECT_NE(volume->handle, 0u);
    // Releasing the group empties the handle, while the cube itself stays in the map and can still
    // be read through the same pointer.
    manager.ReleaseGroup("Sky");
    EXPECT_EQ(cube->handle, 0u);
}
