/*
 * Adds the extra entry once, in the constructor, so Click can tell it by its place at the end.
 */
#include "Results/AnimNameList.h"

#include "Core/Message.h"
#include "Results/BoneTestAddress.h"

AnimNameList::AnimNameList(std::vector<std::string> names_, IPoint position_)
    : BoneNameList(std::move(names_), position_)
{
    names.push_back(kNewEntry);
}

void AnimNameList::Draw() { DrawOnPanel(Color(0, 20, 0)); }

bool AnimNameList::Click()
{
    // With 5 names only hover 4 matches.
    if (hover >= 0 && hover + 1 == int(names.size())) {
        SendToBoneTestWidget(Message("New Animation"));
        return true;
    }
    return ClickWith("Select Animation");
}
