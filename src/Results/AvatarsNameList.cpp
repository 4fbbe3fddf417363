/*
 * Supplies the colour and message name; the base does the rest.
 */
#include "Results/AvatarsNameList.h"

void AvatarsNameList::Draw() { DrawOnPanel(Color(0, 20, 0)); }

bool AvatarsNameList::Click() { return ClickWith("Select Customer"); }
