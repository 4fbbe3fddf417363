// The hint jar lid's shared move: the lean each lid gives shows in its spin
// and its cord where the lid is off the jar, and both ends of the way back
// meet the flight off and the rest on the jar.
#include <gtest/gtest.h>

#include "ISpy/JarLidSwing.h"

namespace {

const FPoint kOnJar(0.0f, 0.0f);
const FPoint kOffJar(-110.0f, -69.0f);

} // namespace

TEST(JarLidSwing, TheLeanShowsOffTheJarAndTheLidRestsOnIt)
{
    const struct
    {
        const char* name;
        bool back;
        float p;
        float lean;
        FPoint offset;
        float spin;
        float cordAngle; // -1.5 x the spin, and 55 more off the jar
    } cases[] = {
        {"off, at its start", false, 0.0f, 25.0f, kOnJar, 0.0f, 0.0f},
        {"off, at its end, leaning one way", false, 1.0f, 25.0f, kOffJar, 25.0f, 17.5f},
        {"off, at its end, leaning the other", false, 1.0f, -20.0f, kOffJar, -20.0f, 85.0f},
        {"back, at its start", true, 0.0f, -25.0f, kOffJar, -25.0f, 92.5f},
        {"back, at its end", true, 1.0f, -25.0f, kOnJar, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FPoint from = c.back ? kOffJar : kOnJar;
        const FPoint to = c.back ? kOnJar : kOffJar;
        const JarLidPose pose = SwingJarLid(from, to, c.p, 1.7f, 80.0f, c.lean, c.back);
        EXPECT_NEAR(pose.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(pose.offset.y, c.offset.y, 1e-3f);
        EXPECT_NEAR(pose.spin, c.spin, 1e-3f);
        EXPECT_NEAR(pose.tilt, 0.0f, 1e-3f);
        EXPECT_NEAR(pose.cordAngle, c.cordAngle, 1e-3f);
    }
}
