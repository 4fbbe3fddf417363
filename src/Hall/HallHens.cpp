// The hall's hens fed: each of the three goes to its own side of the grain
// the farmer throws.
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "Scene/LP_StaticTexture.h"

namespace {

const char* const kHens[] = {"Chicken1", "Chicken2", "Chicken3"};

int Direction(int d)
{
    return ((d % 8) + 8) % 8;
}

} // namespace

IPoint Hall::OffsetInDirection(const IPoint& p, int direction)
{
    // The garden places its two hens by the same rule.
    return HenFeedPosition(p, direction);
}

void Hall::StartFeedHen(const Message& message)
{
    IPoint grain;
    int a = 0;
    // Without the grain's place the hens would run to the corner of the
    // screen.
    if (!ReadMessageVariable(message, "pos", grain, "Hall") || !ReadMessageVariable(message, "arrow", a, "Hall"))
        return;
    const int directions[3] = {Direction(8 - a), Direction(a + 2), Direction(a + 4)};
    for (int k = 0; k < 3; ++k) {
        Message eat("StartEat");
        eat.getVariables().setPoint("pos", OffsetInDirection(grain, directions[k]));
        eat.getVariables().setInt("arrow", directions[k]);
        SendTo(kHens[k], eat);
    }
}
