#pragma once
// Two program-wide values the garden keeps for everything that glints in
// step with the scene: its running clock and the names marked for a glint.
#include <set>
#include <string>

// Seconds; the garden's update advances it by the frame time. It is the
// clock the glint buttons read, so every glint of a frame shares one phase.
extern float& sceneClock;

// Names whose objects show a glint now. The garden refills it in its update
// from what its little people ask the player to look at; others only test
// whether a name is in it.
extern std::set<std::string> shiningNames;
