#include "Results/AnimNameList.h"

#include "Core/Message.h"
#include "Results/BoneListPanel.h"
#include "Results/BoneTestAddress.h"

AnimNameList::AnimNameList(std::vector<std::string> names_, IPoint position_)
    : BoneNameList(std::move(names_), position_)
{
    names.push_back(kNewEntry);
}

void AnimNameList::Draw()
{
    DrawBoneListPanel(Color(0, 20, 0));
    BoneNameList::Draw();
}

bool AnimNameList::Click()
{
    if (hover < 0 || hover >= int(names.size()))
        return true;
    if (hover + 1 == int(names.size())) {
        SendToBoneTestWidget(Message("New Animation"));
        return true;
    }
    SendToBoneTestWidget(Message("Select Animation", names[std::size_t(hover)]));
    BoneNameList::Click();
    return true;
}
