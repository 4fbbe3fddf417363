/*
 * Runs the kept texts; erase returns the next position, so removing one does not skip its
 * neighbour.
 */
#include "Interface/LetterTextList.h"

void LetterTextList::UpdateAll(float dt)
{
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->IsFinished()) {
            it = texts.erase(it);
        } else {
            it->Update(dt);
            ++it;
        }
    }
}

void LetterTextList::DrawAll()
{
    for (LetterText& text : texts)
        text.Draw();
}
