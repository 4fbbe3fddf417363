// The Ogg decoder on damaged movies: every truncation and a few hundred
// seeded byte mutations of a small clip with sound, each decoded to its end
// by a fresh decoder whose frames and sound blocks are read whole; and a
// stream whose pictures start with empty packets, which repeat a frame that
// was never decoded.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MM/OggDecoder.h"
#include "OggFiles.h"
#include "Support/Damage.h"
#include "TheoraWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
}

// Eight frames of 32 x 24 with a quarter second of sound.
const Bytes& GoodClip()
{
    static const Bytes bytes = [] {
        const std::string path = OggFiles::TempFolder() + "/damage-source.ogv";
        TheoraWriter::WriteWithSound(
            path, 32, 24, 8, 25,
            [](int i, unsigned char* y, unsigned char*, unsigned char*, int w, int h) {
                std::fill(y, y + w * h, static_cast<unsigned char>(16 + 20 * i));
            },
            1, 8000, [](long frame, int) { return 0.3f * float(std::sin(frame * 0.05)); });
        return ReadBytes(path);
    }();
    return bytes;
}

// Every byte of the planes of a frame handed out, as a player converts them.
unsigned ReadPlanes(const MM::YuvFrame& f)
{
    unsigned sum = 0;
    for (int row = 0; row < f.yHeight; ++row)
        for (int x = 0; x < f.yWidth; ++x)
            sum += f.y[std::ptrdiff_t(row) * f.yStride + x];
    for (int row = 0; row < f.uvHeight; ++row)
        for (int x = 0; x < f.uvWidth; ++x)
            sum += f.u[std::ptrdiff_t(row) * f.uvStride + x] + f.v[std::ptrdiff_t(row) * f.uvStride + x];
    return sum;
}

// Decodes the file to its end (or 500 steps) the way the video player and
// the sound manager do, reading whatever they are handed.
void DecodeToTheEnd(const std::string& path, const std::string& what)
{
    const double seconds = damage::SecondsFor([&] {
        std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(false, true));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool opened = decoder->OpenFile(path);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        if (!opened)
            return;
        int width = 0, height = 0, x = 0, y = 0, channels = 0, rate = 0, bits = 0;
        decoder->GetVideoInfo(width, height, x, y);
        decoder->GetAudioInfo(channels, rate, bits);
        for (int step = 0; step < 500 && !decoder->IsFinished(); ++step) {
            decoder->Step();
            const unsigned char* pcm = nullptr;
            int size = 0;
            decoder->GetPCM(pcm, size);
            unsigned sum = 0;
            for (int i = 0; pcm && i < size; ++i)
                sum += pcm[i];
            const MM::YuvFrame* frame = nullptr;
            decoder->GetFrame(frame);
            if (frame)
                sum += ReadPlanes(*frame);
            decoder->GetFrameIfDue(frame);
            if (frame)
                sum += ReadPlanes(*frame);
            (void)sum;
        }
    });
    EXPECT_LT(seconds, damage::kSecondsPerInput) << what;
}

TEST(DamagedOgg, TruncatedAndMutatedClipsDecodeSafely)
{
    const Bytes& good = GoodClip();
    ASSERT_GT(good.size(), 1000u);
    const std::string path = OggFiles::TempFolder() + "/damaged.ogv";
    for (std::size_t n = 0; n < good.size(); n += (n < 512 ? 3 : 61)) {
        WriteBytes(path, Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)));
        DecodeToTheEnd(path, "cut to " + std::to_string(n));
    }
    math::SeedRandom(73);
    for (int round = 0; round < 300; ++round) {
        WriteBytes(path, damage::MutateBytes(good, 1 + round % 8));
        DecodeToTheEnd(path, "mutation " + std::to_string(round));
    }
}

struct Packet
{
    Bytes data;
    ogg_int64_t granulepos = -1;
};

// The Theora packets of a file written by the clip writer, in order.
std::vector<Packet> TheoraPackets(const Bytes& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(file.size()));
    std::copy(file.begin(), file.end(), buffer);
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4321); // the writer's serial number
    std::vector<Packet> packets;
    ogg_page page;
    ogg_packet packet;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (ogg_page_serialno(&page) != 4321)
            continue;
        ogg_stream_pagein(&stream, &page);
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.push_back(Packet{Bytes(packet.packet, packet.packet + packet.bytes), packet.granulepos});
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// A stream of the three headers, `empty` empty picture packets, then the
// given picture packets, each on a page of its own.
Bytes Restream(const std::vector<Packet>& packets, int empty, std::size_t pictures)
{
    std::vector<Packet> out(packets.begin(), packets.begin() + 3);
    for (int i = 0; i < empty; ++i)
        out.push_back(Packet{Bytes(), -1});
    out.insert(out.end(), packets.begin() + 3, packets.begin() + 3 + std::ptrdiff_t(pictures));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4321);
    Bytes file;
    for (std::size_t i = 0; i < out.size(); ++i) {
        ogg_packet packet{};
        packet.packet = out[i].data.empty() ? nullptr : out[i].data.data();
        packet.bytes = long(out[i].data.size());
        packet.b_o_s = i == 0;
        packet.e_o_s = i + 1 == out.size();
        packet.granulepos = out[i].granulepos;
        packet.packetno = ogg_int64_t(i);
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    }
    ogg_stream_clear(&stream);
    return file;
}

TEST(DamagedOgg, EmptyPacketsBeforeTheFirstPictureGiveNoFrame)
{
    const std::string source = OggFiles::TempFolder() + "/restream-source.ogv";
    OggFiles::WriteClip(source, 32, 24, 4, 25);
    const std::vector<Packet> packets = TheoraPackets(ReadBytes(source));
    ASSERT_EQ(packets.size(), 7u);

    struct Case
    {
        const char* what;
        int empty;
        std::size_t pictures;
        std::vector<int> lumas; // of the frames handed out, in order
    };
    const Case cases[] = {
        {"only empty packets", 3, 0, {}},
        {"empty packets, then pictures", 2, 4, {16, 24, 32, 40}},
        {"pictures only", 0, 4, {16, 24, 32, 40}},
    };
    const std::string path = OggFiles::TempFolder() + "/restreamed.ogv";
    for (const Case& c : cases) {
        WriteBytes(path, Restream(packets, c.empty, c.pictures));
        OggFiles::PinnedClock clock(1000);
        std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(false, true));
        testing::internal::CaptureStdout();
        ASSERT_TRUE(decoder->OpenFile(path)) << c.what;
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(decoder->HasVideo()) << c.what;
        std::vector<int> lumas;
        for (int step = 0; step < 100 && !decoder->IsFinished(); ++step) {
            decoder->Step();
            const MM::YuvFrame* now = nullptr;
            decoder->GetFrame(now);
            const MM::YuvFrame* due = nullptr;
            decoder->GetFrameIfDue(due);
            // The current frame is always one of the pictures: none before
            // the first has decoded.
            if (now) {
                const int luma = now->y[0];
                EXPECT_TRUE(std::any_of(c.lumas.begin(), c.lumas.end(),
                                        [luma](int expected) { return std::abs(luma - expected) <= 3; }))
                    << c.what << " step " << step << ": luma " << luma;
            }
            if (due)
                lumas.push_back(due->y[0]);
            *clock.now += 40; // one frame time of the clip
        }
        ASSERT_EQ(lumas.size(), c.lumas.size()) << c.what;
        for (std::size_t i = 0; i < lumas.size(); ++i)
            EXPECT_NEAR(lumas[i], c.lumas[i], 3) << c.what << " frame " << i;
    }
}

} // namespace
