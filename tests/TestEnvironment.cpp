// Every test program runs without a screen and without a sound card, whether
// CTest starts it or a developer runs it by hand; a variable already set wins,
// so a test can still ask for the "wave" sound output.
#include <cstdlib>

namespace {

struct HeadlessEnvironment
{
    HeadlessEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};

const HeadlessEnvironment headlessEnvironment;

} // namespace
