/*
 * Moves the speed step one entry at a time and stops at both ends, so Factor() stays inside its
 * table.
 */
#include "Core/GameSpeed.h"

#include <cstdio>

namespace Core {

void GameSpeed::Slower()
{
    if (step_ > 0)
        --step_;
}

void GameSpeed::Faster()
{
    if (step_ < static_cast<int>(factors_.size()) - 1)
        ++step_;
}

std::string GameSpeed::ToString() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.1f", Factor());
    return buffer;
}

} // namespace Core
