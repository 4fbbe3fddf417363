/*
 * Hands its letter to the reader on Start, then only watches the reader's state.
 */
#include "Tasks/TaskLetter.h"

#include "Tasks/LetterReader.h"

TaskLetter::TaskLetter(const std::string& name_, GUI::Widget* owner_, LetterReader* reader_,
                       const std::string& letterName_)
    : TaskBase(name_, owner_), reader(reader_), letterName(letterName_)
{
}

void TaskLetter::Start()
{
    if (reader)
        reader->Show(letterName, 2.0f, 0);
}

bool TaskLetter::Update(float)
{
    // Worked out afresh on each update, so it holds only while the reader is Closing.
    finished = reader && reader->GetState() == LetterReader::Closing;
    return true;
}
