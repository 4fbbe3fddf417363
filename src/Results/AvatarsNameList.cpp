#include "Results/AvatarsNameList.h"

#include "Core/Message.h"
#include "Results/BoneListPanel.h"
#include "Results/BoneTestAddress.h"

void AvatarsNameList::Draw()
{
    DrawBoneListPanel(Color(0, 20, 0));
    BoneNameList::Draw();
}

bool AvatarsNameList::Click()
{
    if (hover < 0 || hover >= int(names.size()))
        return true;
    SendToBoneTestWidget(Message("Select Customer", names[std::size_t(hover)]));
    BoneNameList::Click();
    return true;
}
