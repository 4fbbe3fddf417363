// Streaming animations from damaged files: every truncation and a few hundred
// seeded mutations of a good frame index, sheet description and frame
// archive, each read into a fresh animation that then plays and draws every
// frame. None may crash, take long, or write outside its box; and the
// numbers that once overflowed give a refused file or a playing animation.
#include "AnimationFixtures.h"
#include "Support/Damage.h"
#include "Support/HeadlessDevice.h"

#include "Core/Log.h"
#include "Render/AnimationDataProvider.h"
#include "Render/DecodeBuffers.h"
#include "Render/StreamingAnimation.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

fs::path Folder()
{
    static const fs::path folder = [] {
        fs::path p = fixtures::ProcessFolder() / "damaged";
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three frames of different sizes in a 16 x 16 frame.
const char* const kIndex = "<Frames count=\"3\" frameWidth=\"16\" frameHeight=\"16\" fpsFactor=\"1\">"
                           "<frame name=\"a\" innerX=\"2\" innerY=\"3\" width=\"4\" height=\"2\"/>"
                           "<frame name=\"b\" innerX=\"5\" innerY=\"1\" width=\"8\" height=\"4\"/>"
                           "<frame name=\"c\" innerX=\"0\" innerY=\"8\" width=\"2\" height=\"8\"/></Frames>";

// The same three frames cut from one 16 x 8 sheet picture.
const char* const kSheet = "<Frames count=\"3\" frameWidth=\"16\" frameHeight=\"16\" fpsFactor=\"2\">"
                           "<frame x=\"0\" y=\"0\" width=\"4\" height=\"2\" innerX=\"2\" innerY=\"3\"/>"
                           "<frame x=\"4\" y=\"0\" width=\"8\" height=\"4\" innerX=\"5\" innerY=\"1\"/>"
                           "<frame x=\"12\" y=\"0\" width=\"2\" height=\"8\" innerX=\"0\" innerY=\"8\"/></Frames>";

struct FrameFiles
{
    std::string name;
    Bytes colour, alpha;
};

const std::vector<FrameFiles>& Frames()
{
    static const std::vector<FrameFiles> frames = {
        {"a", fixtures::MakeJpeg(4, 2, 3, 60), fixtures::MakeJpeg(4, 2, 1, 255)},
        {"b", fixtures::MakeJpeg(8, 4, 3, 120), fixtures::MakeJpeg(8, 4, 1, 255)},
        {"c", fixtures::MakeJpeg(2, 8, 3, 180), fixtures::MakeJpeg(2, 8, 1, 0)},
    };
    return frames;
}

std::vector<std::pair<std::string, Bytes>> ArchiveEntries(const std::string& index)
{
    std::vector<std::pair<std::string, Bytes>> entries{{"index.xml", Bytes(index.begin(), index.end())}};
    for (const FrameFiles& f : Frames()) {
        entries.emplace_back(f.name + "c.jpg", f.colour);
        entries.emplace_back(f.name + "a.jpg", f.alpha);
    }
    return entries;
}

// Every damaged input of a kind is written to one path: the provider cache
// keeps providers only while an animation holds them, so each input is read
// by a fresh provider all the same.
std::string KindBase(const std::string& kind)
{
    return (Folder() / kind).string();
}

std::string WriteIndexFolder(const std::string& index, const std::string& kind = "folder")
{
    const std::string base = KindBase(kind);
    if (!fs::exists(base + "_anim")) {
        fs::create_directories(base + "_anim");
        for (const FrameFiles& f : Frames()) {
            fixtures::WriteFile(base + "_anim/" + f.name + "c.jpg", f.colour);
            fixtures::WriteFile(base + "_anim/" + f.name + "a.jpg", f.alpha);
        }
    }
    WriteText(base + "_anim/index.xml", index);
    return base;
}

std::string WriteSheet(const std::string& description, const Bytes& picture, const std::string& kind = "sheet")
{
    const std::string base = KindBase(kind);
    WriteText(base + ".xml", description);
    fixtures::WriteFile(base + ".png", picture);
    return base;
}

const Bytes& SheetPicture()
{
    static const Bytes png = fixtures::MakePng(16, 8, 90, 255);
    return png;
}

std::string WriteArchive(const Bytes& zip, const std::string& kind = "zip")
{
    const std::string base = KindBase(kind);
    fixtures::WriteFile(base + ".anim", zip);
    return base;
}

Bytes GoodArchive()
{
    static const Bytes bytes = [] {
        const std::string base = (Folder() / "good").string();
        fixtures::WriteZip(base + ".anim", ArchiveEntries(kIndex));
        std::ifstream in(base + ".anim", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

std::unique_ptr<Render::StreamingAnimation> Describe(const std::string& base, const std::string& children = "")
{
    std::string text = "<animation id=\"damaged\" path=\"" + base + "\">" + children + "</animation>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    return std::make_unique<Render::StreamingAnimation>(doc.first_node());
}

// Bytes behind the box in the decode buffer, which no frame copy may touch.
const std::size_t kGuard = 4096;
const unsigned char kGuardByte = 0xA5;

// Reads the animation at base and runs what a game does with it: load,
// every frame drawn and hit-tested, updates short and long. Whatever the
// damage, the result is a refused file or an animation whose frames stay
// inside their box.
void Exercise(const std::string& base, const std::string& what)
{
    const double seconds = damage::SecondsFor([&] {
        std::unique_ptr<Render::StreamingAnimation> a;
        try {
            a = Describe(base, "<playback fps=\"30\" loop=\"true\" pingpong=\"true\"/>");
        } catch (const std::exception&) {
            return; // refused and logged
        }
        ASSERT_GT(a->boxWidth, 0) << what;
        ASSERT_GT(a->boxHeight, 0) << what;
        const std::size_t box = std::size_t(a->boxWidth) * std::size_t(a->boxHeight) * 4;
        ASSERT_LE(box, Render::DecodeBuffers::kBufferSize) << what;
        const std::size_t guard = std::min(kGuard, Render::DecodeBuffers::kBufferSize - box);
        try {
            a->load();
        } catch (const std::exception&) {
        }
        unsigned char* buffer = Render::DecodeBuffers::Instance().main();
        for (int frame = -1; frame <= a->frameCount; ++frame) {
            std::memset(buffer + box, kGuardByte, guard);
            a->SetFrame(frame);
            a->bindFrame(0);
            EXPECT_TRUE(std::all_of(buffer + box, buffer + box + guard, [](unsigned char b) { return b == kGuardByte; }))
                << what << ": frame " << frame << " was copied outside its box";
            for (const auto& p : {std::make_pair(0, 0), std::make_pair(a->boxWidth - 1, a->boxHeight - 1),
                                  std::make_pair(INT_MAX, INT_MIN), std::make_pair(INT_MIN, INT_MAX)})
                a->provider->isOpaque(frame, p.first, p.second);
        }
        for (float dt : {0.0f, 0.016f, 1.0f, 1e6f, 1e30f}) {
            a->Update(dt);
            EXPECT_GE(a->currentFrame, 0) << what;
            EXPECT_LT(a->currentFrame, std::max(a->frameCount, 1)) << what;
        }
    });
    EXPECT_LT(seconds, damage::kSecondsPerInput) << what;
}

class DamagedStreamingFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::globalLog.WriteHeader((Folder() / "log.htm").string(), true);
        math::SeedRandom(73);
    }
    std::string logged() const { return ReadText(Folder() / "log.htm"); }
};

TEST_F(DamagedStreamingFiles, GoodSamplesPlayEveryFrame)
{
    // The samples the damage starts from are whole: every frame shows.
    for (const std::string& base : {WriteIndexFolder(kIndex, "goodfolder"), WriteSheet(kSheet, SheetPicture(), "goodsheet"),
                                    WriteArchive(GoodArchive(), "goodzip")}) {
        auto a = Describe(base);
        ASSERT_EQ(a->frameCount, 3) << base;
        a->load();
        for (int frame = 0; frame < 3; ++frame) {
            a->SetFrame(frame);
            EXPECT_TRUE(a->bindFrame(0)) << base << " frame " << frame;
        }
    }
}

TEST_F(DamagedStreamingFiles, TruncatedAndMutatedIndexes)
{
    const std::string good = kIndex;
    for (std::size_t n = 0; n < good.size(); ++n)
        Exercise(WriteIndexFolder(good.substr(0, n)), "index cut to " + std::to_string(n));
    for (int round = 0; round < 300; ++round) {
        const std::string text = round % 3 == 2 ? damage::MutateBytes(good, 1 + round % 4)
                                                : damage::MutateNumbers(good, 1 + round % 3);
        Exercise(WriteIndexFolder(text), "mutated index " + text);
    }
}

TEST_F(DamagedStreamingFiles, TruncatedAndMutatedSheets)
{
    const std::string good = kSheet;
    for (std::size_t n = 0; n < good.size(); ++n)
        Exercise(WriteSheet(good.substr(0, n), SheetPicture()), "sheet cut to " + std::to_string(n));
    const Bytes& png = SheetPicture();
    for (std::size_t n = 0; n < png.size(); n += 3)
        Exercise(WriteSheet(good, Bytes(png.begin(), png.begin() + std::ptrdiff_t(n))),
                 "picture cut to " + std::to_string(n));
    for (int round = 0; round < 300; ++round) {
        const bool picture = round % 4 == 3;
        const std::string text = picture ? good : damage::MutateNumbers(good, 1 + round % 3);
        Exercise(WriteSheet(text, picture ? damage::MutateBytes(png, 1 + round % 5) : png),
                 picture ? "mutated picture " + std::to_string(round) : "mutated sheet " + text);
    }
}

TEST_F(DamagedStreamingFiles, TruncatedAndMutatedArchives)
{
    const Bytes good = GoodArchive();
    for (std::size_t n = 0; n < good.size(); n += 5)
        Exercise(WriteArchive(Bytes(good.begin(), good.begin() + std::ptrdiff_t(n))),
                 "archive cut to " + std::to_string(n));
    for (int round = 0; round < 300; ++round)
        Exercise(WriteArchive(damage::MutateBytes(good, 1 + round % 6)), "mutated archive " + std::to_string(round));
    // Archives whose index is damaged but whose frames are whole.
    for (int round = 0; round < 100; ++round) {
        const std::string base = KindBase("zipindex");
        fixtures::WriteZip(base + ".anim", ArchiveEntries(damage::MutateNumbers(kIndex, 1 + round % 3)));
        Exercise(base, "archive with mutated index " + std::to_string(round));
    }
}

// The numbers that once overflowed, in every form they can come in.
TEST_F(DamagedStreamingFiles, OverflowingPlacementsAreRefusedWithALogLine)
{
    struct Case
    {
        const char* what;
        bool sheet;
        const char* frames;
    };
    const Case cases[] = {
        {"offsets at both ends of the int range", false,
         "<frame name=\"a\" innerX=\"-2147483648\" innerY=\"0\" width=\"4\" height=\"2\"/>"
         "<frame name=\"b\" innerX=\"2147483647\" innerY=\"0\" width=\"4\" height=\"2\"/>"},
        {"a frame taller than any picture", true,
         "<frame x=\"0\" y=\"0\" width=\"4\" height=\"2147483647\" innerX=\"0\" innerY=\"0\"/>"},
        {"a box bigger than the decode buffer", true,
         "<frame x=\"0\" y=\"0\" width=\"4096\" height=\"4097\" innerX=\"0\" innerY=\"0\"/>"},
        {"a margin beyond any screen", false,
         "<frame name=\"a\" innerX=\"2000000000\" innerY=\"0\" width=\"4\" height=\"2\"/>"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("<Frames count=\"2\" frameWidth=\"16\" frameHeight=\"16\">") + c.frames + "</Frames>";
        const std::string base = c.sheet ? WriteSheet(text, SheetPicture(), "placedsheet")
                                         : WriteIndexFolder(text, "placedfolder");
        const std::size_t before = logged().size();
        EXPECT_THROW(Describe(base), std::runtime_error) << c.what;
        EXPECT_NE(logged().find(base, before), std::string::npos) << c.what;
    }
}

TEST_F(DamagedStreamingFiles, HugeSpeedFactorStepsByArithmetic)
{
    // A speed factor of 2^32 makes a frame time of about 1e-11 s: each update
    // has billions of frames due, and the timer no longer shrinks by one.
    const std::string index = std::string(kIndex).replace(std::string(kIndex).find("fpsFactor=\"1\""), 13,
                                                          "fpsFactor=\"4294967295\"");
    const std::string sheet = std::string(kSheet).replace(std::string(kSheet).find("fpsFactor=\"2\""), 13,
                                                          "fpsFactor=\"4294967295\"");
    const struct
    {
        const char* playback;
        bool playingAfter;
    } modes[] = {{"<playback loop=\"true\"/>", true},
                 {"<playback loop=\"true\" pingpong=\"true\"/>", true},
                 {"<playback loop=\"true\" forward=\"false\"/>", true},
                 {"<playback loop=\"false\"/>", false}};
    for (const std::string& base : {WriteIndexFolder(index, "fastfolder"), WriteSheet(sheet, SheetPicture(), "fastsheet")})
        for (const auto& mode : modes) {
            auto a = Describe(base, mode.playback);
            const double seconds = damage::SecondsFor([&] {
                for (int update = 0; update < 60; ++update)
                    a->Update(1.0f / 60.0f);
            });
            EXPECT_LT(seconds, damage::kSecondsPerInput) << base << " " << mode.playback;
            EXPECT_GE(a->currentFrame, 0);
            EXPECT_LE(a->currentFrame, 2);
            EXPECT_EQ(a->playing, mode.playingAfter) << mode.playback;
            EXPECT_LT(a->timer, a->frameTime);
        }
}

TEST_F(DamagedStreamingFiles, ManyFramesDueGiveTheFrameOfStepByStepPlayback)
{
    // 200,003 frames due at once land where single steps land: the cycles
    // of a loop (3 frames) and of a ping-pong (4 steps) are skipped whole.
    for (const char* playback : {"<playback fps=\"10\" loop=\"true\"/>",
                                 "<playback fps=\"10\" loop=\"true\" pingpong=\"true\"/>",
                                 "<playback fps=\"10\" loop=\"true\" forward=\"false\"/>"}) {
        auto a = Describe(WriteIndexFolder(kIndex, "goodfolder"), std::string(playback) + "<frames first=\"0\" last=\"2\"/>");
        auto b = std::unique_ptr<Render::StreamingAnimation>(a->Clone());
        a->Update(0.0f);
        b->Update(0.0f);
        a->Update(20000.35f);
        for (int i = 0; i < 200003; ++i)
            b->Update(0.1f);
        EXPECT_EQ(a->currentFrame, b->currentFrame) << playback;
        EXPECT_EQ(a->direction, b->direction) << playback;
        EXPECT_TRUE(a->cycleEnded) << playback;
    }
}

TEST_F(DamagedStreamingFiles, AFrameThatFailsIsLoggedOnce)
{
    const std::string base = WriteIndexFolder(kIndex, "failingfolder");
    fixtures::WriteFile(base + "_anim/bc.jpg", Bytes(Frames()[1].colour.begin(), Frames()[1].colour.begin() + 40));
    auto a = Describe(base);
    auto b = std::unique_ptr<Render::StreamingAnimation>(a->Clone());
    const std::size_t before = logged().size();
    for (int draw = 0; draw < 5; ++draw) {
        a->SetFrame(1);
        EXPECT_FALSE(a->bindFrame(0));
        b->SetFrame(1);
        EXPECT_FALSE(b->bindFrame(0));
    }
    EXPECT_EQ(CountOf(logged().substr(before), "jpeg decoding failed"), 1u);
}

// A frame archive whose first directory record carries a 64 KB extra field
// of empty records and a 32 KB comment, slow to step over: the archive is
// walked once when it opens, not from its start for every frame looked up.
TEST_F(DamagedStreamingFiles, ASlowDirectoryRecordIsPassedOncePerOpening)
{
    const int count = 200;
    std::string index = "<Frames count=\"200\" frameWidth=\"16\" frameHeight=\"16\" fpsFactor=\"1\">";
    std::vector<std::pair<std::string, Bytes>> entries{{"readme.txt", Bytes(10, 'r')}};
    for (int i = 0; i < count; ++i) {
        const std::string name = "f" + std::to_string(i);
        index += "<frame name=\"" + name + "\" innerX=\"2\" innerY=\"3\" width=\"4\" height=\"2\"/>";
        entries.emplace_back(name + "c.jpg", Frames()[0].colour);
        entries.emplace_back(name + "a.jpg", Frames()[0].alpha);
    }
    index += "</Frames>";
    entries.emplace_back("index.xml", Bytes(index.begin(), index.end()));
    const std::string base = KindBase("slowzip");
    fixtures::WriteZip(base + ".anim", entries, 1);
    const double seconds = damage::SecondsFor([&] {
        auto a = Describe(base);
        a->load();
        for (int frame = 0; frame < count; frame += 37) {
            a->SetFrame(frame);
            EXPECT_TRUE(a->bindFrame(0)) << frame;
        }
    });
    EXPECT_LT(seconds, damage::kSecondsPerInput);
}

// Counts the opens of one file from its construction on, as the kernel
// reports them: whoever opens it, through whatever library.
class OpenCounter
{
public:
    explicit OpenCounter(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, path.c_str(), IN_OPEN) >= 0;
    }
    ~OpenCounter()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool watching() const { return watching_; }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++opens_;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        return opens_;
    }

private:
    int fd_;
    bool watching_ = false;
    int opens_ = 0;
};

// The directory record of the entry of that name, in the zip's bytes.
std::size_t DirectoryRecordOf(const Bytes& zip, const std::string& name)
{
    const unsigned char signature[4] = {'P', 'K', 1, 2};
    for (auto at = zip.begin(); (at = std::search(at, zip.end(), signature, signature + 4)) != zip.end(); ++at) {
        const std::size_t record = std::size_t(at - zip.begin());
        if (record + 46 > zip.size())
            break;
        const std::size_t length = zip[record + 28] | std::size_t(zip[record + 29]) << 8;
        if (record + 46 + length <= zip.size() && std::string(zip.begin() + std::ptrdiff_t(record + 46),
                                                              zip.begin() + std::ptrdiff_t(record + 46 + length)) == name)
            return record;
    }
    ADD_FAILURE() << "no directory record of " << name;
    return 0;
}

// Three whole-box frames of 32 x 16 in three greys: a box size of its own,
// so its frame texture is made on the device here, whatever ran before.
const int kGreys[3] = {60, 120, 180};

Bytes ThreeGreyFrames()
{
    std::string index = "<Frames count=\"3\" frameWidth=\"32\" frameHeight=\"16\" fpsFactor=\"1\">";
    std::vector<std::pair<std::string, Bytes>> entries;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "f" + std::to_string(i);
        index += "<frame name=\"" + name + "\" innerX=\"0\" innerY=\"0\" width=\"32\" height=\"16\"/>";
        entries.emplace_back(name + "c.jpg", fixtures::MakeJpeg(32, 16, 3, (unsigned char)kGreys[i]));
        entries.emplace_back(name + "a.jpg", fixtures::MakeJpeg(32, 16, 1, 255));
    }
    index += "</Frames>";
    entries.insert(entries.begin(), {"index.xml", Bytes(index.begin(), index.end())});
    const std::string base = KindBase("greys");
    fixtures::WriteZip(base + ".anim", entries);
    std::ifstream in(base + ".anim", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DamagedArchiveOnScreen : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Core::globalLog.WriteHeader((Folder() / "screen-log.htm").string(), true);
    }
    std::string logged() const { return ReadText(Folder() / "screen-log.htm"); }
};

// The directory record of the third frame's colour picture claims the
// largest extra field and a 32 KB comment (two sizes of a good archive
// changed): the directory walk steps over it slowly and cannot go on behind
// it, so the frame's alpha picture, the last entry, is lost. The failed load
// is made once; the frames read before it still play.
TEST_F(DamagedArchiveOnScreen, AFailedLoadIsMadeOnceAndTheFramesReadStillPlay)
{
    const Bytes good = ThreeGreyFrames();
    Bytes damaged = good;
    const std::size_t record = DirectoryRecordOf(damaged, "f2c.jpg");
    damaged[record + 30] = damaged[record + 31] = 0xFF;
    damaged[record + 32] = 0xFF;
    damaged[record + 33] = 0x7F;
    const struct
    {
        const char* what;
        const Bytes& zip;
        bool thirdShows;
    } cases[] = {{"whole", good, true}, {"damaged", damaged, false}};
    for (const auto& c : cases) {
        const std::string base = WriteArchive(c.zip, std::string("greys-") + c.what);
        auto a = Describe(base, "<playback play=\"false\"/>");
        ASSERT_EQ(a->frameCount, 3) << c.what << ": the index comes before the damage";
        OpenCounter opens(base + ".anim");
        ASSERT_TRUE(opens.watching());
        const std::size_t before = logged().size();
        int shown[3] = {0, 0, 0};
        const double seconds = damage::SecondsFor([&] {
            for (int call = 0; call < 100; ++call) {
                a->SetFrame(call % 3);
                shown[call % 3] += a->bindFrame(0) ? 1 : 0;
            }
        });
        EXPECT_LT(seconds, damage::kSecondsPerInput) << c.what;
        EXPECT_EQ(opens.count(), 1) << c.what << ": one load for all the draws";
        EXPECT_EQ(shown[0], 34) << c.what;
        EXPECT_EQ(shown[1], 33) << c.what;
        EXPECT_EQ(shown[2], c.thirdShows ? 33 : 0) << c.what;
        const std::string log = logged().substr(before);
        EXPECT_EQ(CountOf(log, "greys-damaged.anim: cannot locate file f2a.jpg"), c.thirdShows ? 0u : 1u)
            << c.what << log;
        EXPECT_EQ(CountOf(log, "frame 2: jpeg decoding failed"), c.thirdShows ? 0u : 1u) << c.what << log;

        for (int frame = 0; frame < 3; ++frame) {
            beginFrame();
            clear();
            a->SetFrame(frame);
            a->position = IPoint(100, 100);
            a->Draw();
            const Rgb inside = pixel(116, 108);
            const Rgb want = frame < 2 || c.thirdShows ? Rgb{kGreys[frame], kGreys[frame], kGreys[frame]} : Rgb{0, 0, 0};
            EXPECT_TRUE(near(inside, want, 4)) << c.what << " frame " << frame;
        }
        EXPECT_EQ(opens.count(), 1) << c.what;
    }
}

} // namespace
