// A batch of a few quads is drawn from memory, and its upload reaches the GPU
// buffer only when a draw takes the buffer after all (indices of its own).
// Whatever was held back, such a draw must show every vertex as last
// uploaded: the batch's whole upload, a later upload of its first vertices
// only, nothing of what changed in memory without an upload.
#include "RenderTestSupport.h"
#include "Render/VertexBuffer.h"

#include <string>
#include <vector>

namespace {

constexpr int kQuads = 4;

struct Place {
    float x, y;
    uint32_t argb;
};

// Quad i's first place, and the one it moves to when changed.
Place first(int i) { return {float(40 + 60 * i), 60.0f, 0xFF000000u | uint32_t(0x30 * (i + 1)) << 16 | 0x80u}; }
Place moved(int i) { return {float(40 + 60 * i), 160.0f, 0xFF00C000u | uint32_t(0x30 * (i + 1))}; }

Color colorOf(uint32_t argb)
{
    return Color(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24));
}

void setQuad(Render::VertexBufferIndexed& b, int i, const Place& p)
{
    b.SetRect(i, p.x, p.y, 40, 40, colorOf(p.argb));
}

// Indices of the quads' own triangles, last quad first: not the pattern a
// draw from memory takes.
void reverseQuads(Render::VertexBufferIndexed& b)
{
    int j = 0;
    for (int i = kQuads - 1; i >= 0; --i)
        for (int k : {0, 1, 2, 1, 3, 2})
            b.SetIndex(j++, uint16_t(4 * i + k));
}

} // namespace

class DeviceBatchUploadTest : public DeviceTest {
protected:
    std::vector<uint8_t> screen()
    {
        std::vector<uint8_t> bgra;
        EXPECT_TRUE(dev->gl().readPixels(0, 0, kScreenWidth, kScreenHeight, bgra));
        return bgra;
    }

    // The quads drawn one by one from memory, the reference.
    std::vector<uint8_t> reference(const std::vector<Place>& quads)
    {
        clear();
        dev->EnableTexturing(false);
        for (const Place& p : quads)
            dev->DrawQuad(math::Vector3(p.x, p.y, 0), math::Vector3(p.x + 40, p.y, 0), math::Vector3(p.x, p.y + 40, 0),
                          math::Vector3(p.x + 40, p.y + 40, 0), p.argb, p.argb, p.argb, p.argb, 0, 1, 0, 1);
        return screen();
    }
};

TEST_F(DeviceBatchUploadTest, ADrawTakingTheBufferShowsEveryVertexAsLastUploaded)
{
    struct Case {
        std::string name;
        // After the whole batch's upload: 0 nothing more, else quad 0 moves
        // and this many leading vertices are uploaded (4: the quad; 6: the
        // quad and two of the next quad's corners, which stay as they were).
        int uploadedAgain;
        bool movedInMemoryOnly; // quad 1 moves in memory, never uploaded
        bool patternIndices;    // drawn from memory rather than from the buffer
    } cases[] = {
        {"the whole batch, own indices", 0, false, false},
        {"then its first quad again, own indices", 4, false, false},
        {"then six vertices again, own indices", 6, false, false},
        {"moved in memory only, own indices", 0, true, false},
        {"moved in memory only, quad indices", 0, true, true},
        {"then its first quad again, quad indices", 4, false, true},
    };
    for (const Case& c : cases) {
        std::vector<Place> expected;
        for (int i = 0; i < kQuads; ++i)
            expected.push_back(i == 0 && c.uploadedAgain ? moved(0) : first(i));
        const std::vector<uint8_t> want = reference(expected);

        clear();
        dev->EnableTexturing(false);
        Render::VertexBufferIndexed b;
        b.ResizeIndexed(4 * kQuads, 6 * kQuads);
        for (int i = 0; i < kQuads; ++i)
            setQuad(b, i, first(i));
        if (!c.patternIndices)
            reverseQuads(b);
        b.Upload();
        if (c.uploadedAgain) {
            setQuad(b, 0, moved(0)); // (which writes the quad's own indices back)
            if (!c.patternIndices)
                reverseQuads(b);
            b.SetDrawCounts(c.uploadedAgain, 6 * kQuads);
            b.Upload();
        }
        if (c.movedInMemoryOnly)
            setQuad(b, 1, moved(1));
        b.DrawVertices();
        EXPECT_EQ(firstScreenDifference(screen(), want, 1), "") << c.name;
    }
    dev->EnableTexturing(true);
}
