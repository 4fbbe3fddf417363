// The snow of the finished garden: its switch, the growing number of flakes
// and their fall and drawing.
#include "Garden/Garden.h"

namespace {

constexpr float kFlakesPerSecond = 3.0f;
constexpr float kMostFlakes = 500.0f;

} // namespace

void Garden::ToggleSnow()
{
    snowOn = !snowOn;
    // Either way no flake is left: on, the snow builds up again from none.
    snowFlakes.clear();
    if (snowOn)
        snowBudget = 0.0f;
}

void Garden::UpdateSnow(float dt)
{
    snowBudget += kFlakesPerSecond * dt;
    if (snowBudget < kMostFlakes && snowBudget > static_cast<float>(snowFlakes.size()))
        snowFlakes.push_back(std::make_unique<GardenSnowflake>());
    for (auto& flake : snowFlakes)
        flake->Update(dt);
}

void Garden::DrawSnow() const
{
    for (const auto& flake : snowFlakes)
        flake->Draw();
}
