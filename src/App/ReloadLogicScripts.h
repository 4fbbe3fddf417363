#pragma once
// The developer's reload of the game's logic scripts while the game runs:
// the in-game menu's and the farmer's reload keys read the same fifteen
// scripts again, in one order.

// Each script reports its own failure; the next one is still run.
void ReloadLogicScripts();
