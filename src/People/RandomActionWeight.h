#pragma once
// The weight of one of a person's random actions: drawn by its current
// weight, which drops by a factor when chosen and recovers toward its
// maximum while others are.
struct RandomActionWeight
{
    float weight = 0.0f;
    float maxWeight = 0.0f;
    float factor = 0.1f;
};
