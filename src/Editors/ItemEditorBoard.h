#pragma once
// What the item property editor asks of the board that owns it: the
// property sections of its editor settings, its "move_object" switch, and
// its message entry, which takes "ApplyChange" once the edited values are in
// the item's element. The hidden-object board implements it.
#include "Core/Message.h"
#include "Editors/PropertySections.h"

class ItemEditorBoard
{
public:
    virtual ~ItemEditorBoard() = default;

    // The sections by name; the board reads its editor settings first when
    // it has not read them yet.
    virtual const PropertySections& EditorPropertySections() = 0;
    // While on, the mouse and the arrow keys move the item instead of
    // editing its rows.
    virtual bool IsMovingObject() const = 0;
    virtual void AcceptEditorMessage(const Message& message) = 0;
};
