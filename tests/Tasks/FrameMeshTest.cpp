// The key-framed meshes of the letter and its camera: the blend between key
// frames and where playing stops, a set that holds one frame count, the
// checks on what a file's faces name, and the camera's matrices against
// hand-computed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Support/WorkingFolder.h"
#include "Tasks/FrameMesh.h"
#include "Tasks/FrameMeshSet.h"
#include "Tasks/LetterCamera.h"

namespace {

// A mesh of one triangle whose vertex 1 stands at x = 10 k on key frame k
// (the others at rest), with the given faces in place of the triangle.
std::string MeshXml(const std::string& name, int frames, const std::string& faces = "<face a='0' b='1' c='2'/>")
{
    // Since only vertex 1 moves, its x divided by 10 reads as the position in key frames: 25 means
    // halfway between frames 2 and 3.
    std::ostringstream out;
    out << "<mesh name='" << name << "'><faces>" << faces << "</faces><texture id='-1'>"
        << "<uv u='0' v='0'/><uv u='1' v='0'/><uv u='0' v='1'/></texture><frames>";
    for (int k = 0; k < frames; ++k)
        out << "<frame><vertex x='0' y='0' z='0'/><vertex x='" << 10 * k << "' y='0' z='1'/>"
            << "<vertex x='0' y='5' z='0'/></frame>";
    out << "</frames></mesh>";
    return out.str();
}

std::string FileXml(const std::string& meshes) { return "<LetterAnimation><textures/>" + meshes + "</LetterAnimation>"; }

class FrameMeshTest : public ::testing::Test
{
protected:
    // The named mesh of a file of these meshes.
    FrameMesh load(const std::string& meshes, const std::string& name = "m")
    {
        // Written into the fixture's working folder, which is why the bare file name is enough to
        // load it. Each call overwrites the file of the one before.
        folder.write("Mesh.xml", FileXml(meshes));
        FrameMesh mesh;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(mesh.LoadFromFile("Mesh.xml", name));
        return mesh;
    }
    static float vertex1X(const FrameMesh& mesh) { return mesh.CurrentPositions().at(1).x; }

    WorkingFolder folder;
    GlobalLogCapture log;
};

TEST_F(FrameMeshTest, BlendsBetweenKeyFramesAndFinishesOnTheLast)
{
    FrameMesh mesh = load(MeshXml("m", 2));
    // Two key frames make one step, so the step lasts the whole second: after 0.25 s, x is 0.25 *
    // 10 = 2.5.
    mesh.SetDuration(1.0f);
    mesh.Play(true);
    mesh.Update(0.25f);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 2.5f);
    EXPECT_EQ(mesh.CurrentFrame(), 0);
    EXPECT_FLOAT_EQ(mesh.Fraction(), 0.25f);
    // The triangle as drawn follows: its second corner is vertex 1.
    EXPECT_FLOAT_EQ(mesh.Triangles().at(1).x, 2.5f);
    EXPECT_FLOAT_EQ(mesh.Triangles().at(1).z, 1.0f);
    // 0.25 and 0.75 add up to exactly 1 in floating point, so the end is reached without a
    // rounding margin.
    mesh.Update(0.75f);
    EXPECT_TRUE(mesh.IsFinished());
    EXPECT_EQ(mesh.CurrentFrame(), 1);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 10.0f);
    // A finished mesh no longer moves.
    mesh.Update(1.0f);
    EXPECT_FLOAT_EQ(mesh.Time(), 1.0f);
}

TEST_F(FrameMeshTest, FrameRateSetsTheDurationOverTheKeyFrameSteps)
{
    folder.write("Mesh.xml", FileXml(MeshXml("a", 56) + MeshXml("b", 56)));
    FrameMeshSet set;
    ASSERT_TRUE(set.LoadFile("Mesh.xml"));
    // 56 key frames have 55 steps between them, so the play lasts 55 / 24, about 2.292 s, and not
    // 56 / 24.
    set.SetFrameRate(24.0f);
    set.Play(true);
    // One millisecond short of the end is frame 54.976; the set reports the whole frame, 54.
    set.Update(55.0f / 24.0f - 0.001f);
    EXPECT_FALSE(set.IsFinished());
    EXPECT_EQ(set.CurrentFrame(), 54.0f);
    set.Update(0.002f);
    EXPECT_TRUE(set.IsFinished());
    EXPECT_EQ(set.CurrentFrame(), 55.0f);
}

TEST_F(FrameMeshTest, PlayingUntilAStopFramePausesExactlyOnIt)
{
    FrameMesh mesh = load(MeshXml("m", 56));
    mesh.SetFrameRate(24.0f);
    mesh.SetFrame(5);
    // Without a restart the play runs on from frame 5.
    mesh.PlayUntil(31, false);
    // Each update advances 0.8 frames. The 33rd would reach 5 + 26.4 = 31.4, and all 40 would
    // reach 37, so resting on 31 with no fraction shows that the overshoot is cut off.
    for (int i = 0; i < 40; ++i)
        mesh.Update(1.0f / 30.0f);
    EXPECT_TRUE(mesh.IsPaused());
    EXPECT_EQ(mesh.CurrentFrame(), 31);
    EXPECT_FLOAT_EQ(mesh.Fraction(), 0.0f);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 310.0f);
}

TEST_F(FrameMeshTest, ProgressMovesOnlyTheTimeWhilePlaying)
{
    // Eleven key frames give ten steps: progress 0.5 is frame 5 with x = 50, and 0.8 is frame 8
    // with x = 80.
    FrameMesh mesh = load(MeshXml("m", 11));
    mesh.SetDuration(1.0f);
    mesh.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 50.0f) << "stopped: the positions follow at once";
    mesh.Play(false);
    mesh.SetProgress(0.8f);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 50.0f);
    // An update of no length is enough to bring the positions up to the time set before.
    mesh.Update(0.0f);
    EXPECT_FLOAT_EQ(vertex1X(mesh), 80.0f);
}

TEST_F(FrameMeshTest, ASetRefusesAnotherFrameCountAndLoadsNothingAfterIt)
{
    // The first mesh fixes the count at 4. "other" has 3 and ends the load, so "after" is absent
    // although its count would fit, while "first" stays in the set.
    folder.write("Mesh.xml", FileXml(MeshXml("first", 4) + MeshXml("other", 3) + MeshXml("after", 4)));
    FrameMeshSet set;
    EXPECT_FALSE(set.LoadFile("Mesh.xml"));
    EXPECT_EQ(set.MeshCount(), 1);
    EXPECT_EQ(set.FrameCount(), 4);
    EXPECT_EQ(set.Find("after"), nullptr);
    EXPECT_NE(log.logged().find("other"), std::string::npos);
}

TEST_F(FrameMeshTest, FacesNamingMissingVerticesAreDroppedAndLogged)
{
    // The mesh has vertices 0 to 2, so 3 is the first index out of range. The cases put a bad
    // index below and above the range, with and without a good face beside it.
    const struct
    {
        const char* faces;
        std::size_t kept;
    } cases[] = {
        {"<face a='0' b='1' c='2'/>", 1},
        {"<face a='0' b='1' c='3'/><face a='0' b='1' c='2'/>", 1},
        {"<face a='-1' b='1' c='2'/>", 0},
        {"<face a='0' b='99999' c='2'/><face a='2' b='1' c='0'/>", 1},
    };
    for (const auto& c : cases) {
        // A capture for each case, so that a message from an earlier case cannot count for this
        // one.
        GlobalLogCapture capture;
        FrameMesh mesh = load(MeshXml("m", 2, c.faces));
        const bool anyBad = std::string(c.faces) != "<face a='0' b='1' c='2'/>";
        EXPECT_EQ(mesh.Faces().size(), c.kept) << c.faces;
        EXPECT_EQ(mesh.Triangles().size(), 3 * c.kept) << c.faces;
        // Checks both directions: a dropped face must be logged, and a file with good faces only
        // must not log one.
        EXPECT_EQ(capture.logged().find("dropped") != std::string::npos, anyBad) << c.faces;
    }
}

TEST_F(FrameMeshTest, MissingTextureCoordinatesAreFilledNotReadPastTheEnd)
{
    // One coordinate pair for three vertices: vertex 0 keeps its 0.5, vertex 2 gets 0, and the
    // load still succeeds with a message in the log.
    folder.write("Mesh.xml", FileXml("<mesh name='m'><faces><face a='0' b='1' c='2'/></faces>"
                                     "<texture id='-1'><uv u='0.5' v='0.5'/></texture><frames><frame>"
                                     "<vertex x='0' y='0' z='0'/><vertex x='1' y='0' z='0'/><vertex x='0' y='1' z='0'/>"
                                     "</frame></frames></mesh>"));
    FrameMesh mesh;
    ASSERT_TRUE(mesh.LoadFromFile("Mesh.xml", "m"));
    ASSERT_EQ(mesh.Triangles().size(), 3u);
    EXPECT_FLOAT_EQ(mesh.Triangles()[0].u, 0.5f);
    EXPECT_FLOAT_EQ(mesh.Triangles()[2].u, 0.0f);
    EXPECT_NE(log.logged().find("texture coordinates"), std::string::npos);
}

// ---- the camera

void ExpectMatrix(const Matrix4& got, const float (&want)[16])
{
    // The tolerance grows with the element: about 0.016 for the -163.6 of the letter's projection,
    // but never below 0.0001, so that zeros can be compared.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.m[i], want[i], 1e-4f * std::max(1.0f, std::fabs(want[i]))) << "element " << i;
}

TEST(LetterCameraTest, TheLetterFrustumIsTheHandComputedOne)
{
    LetterCamera camera;
    // The 12 degrees are the full horizontal angle, hence the 6 in the tangent; the height follows
    // from the width through the aspect.
    camera.SetParams(12.0f, 90.0f, 200.0f, 1.3333334f);
    // tan 6 degrees x 90, and that over 4/3.
    EXPECT_NEAR(camera.HalfWidth(), 9.4594f, 1e-3f);
    EXPECT_NEAR(camera.HalfHeight(), 7.0946f, 1e-3f);
    const float w = camera.HalfWidth(), h = camera.HalfHeight();
    // Vectors multiply from the left, so the depth offset is element 14. Depth runs from 0 to 1: z
    // = -90 gives 163.6 - 163.6 = 0, and z = -200 gives 200, which divided by w = 200 is 1.
    const float want[16] = {90.0f / w, 0, 0, 0, 0, 90.0f / h, 0, 0, 0, 0, 200.0f / (90.0f - 200.0f), -1,
                            0, 0, 90.0f * 200.0f / (90.0f - 200.0f), 0};
    ExpectMatrix(camera.Projection(), want);
}

TEST(LetterCameraTest, TheCameraMatrixMovesByMinusItsPlaceFirst)
{
    LetterCamera camera;
    camera.SetPosition(math::Vector3(-9.165f, -6.098f, 100.1f));
    // The translation stands in elements 12 to 14 with each sign turned round.
    const float translated[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 9.165f, 6.098f, -100.1f, 1};
    ExpectMatrix(camera.CameraMatrix(), translated);
    // A quarter turn about z, undone: x goes to -y, then the scale doubles x.
    camera.SetPosition(math::Vector3());
    camera.SetRotation(math::Vector3(0.0f, 0.0f, 1.5707964f));
    camera.SetScale(math::Vector3(2.0f, 1.0f, 1.0f));
    // Each row is where one axis ends up. The y axis turns onto x and is then doubled to 2, while
    // the x axis turns onto -y, which the scale leaves alone. Scaling first would give -2 in the
    // first row instead.
    const float turned[16] = {0, -1, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrix(camera.CameraMatrix(), turned);
}

TEST(LetterCameraTest, DefaultsAreTheWideFrustum)
{
    LetterCamera camera;
    // Zeros differ from all four defaults, so a value that GetParams failed to fill in would show.
    float fov = 0, zn = 0, zf = 0, aspect = 0;
    camera.GetParams(fov, zn, zf, aspect);
    EXPECT_EQ(fov, 25.0f);
    EXPECT_EQ(zn, 0.01f);
    EXPECT_EQ(zf, 1000.0f);
    EXPECT_EQ(aspect, 1.3333334f);
}

} // namespace
