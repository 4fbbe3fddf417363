-- The developer editors' layers over the level board. The group editor
-- asks the board to fill it when it is shown, closes on Escape ("PopLayer")
-- (a save keeps it open: a refused one asks about a repeated group name),
-- and opens the list editor of an object's names; the
-- list editor hands its names back on "Save"; the pick list closes after a
-- pick or on Escape.
function EditGroupHandler(message)
    if message:is("Layer", "Init") then
        ISpyFieldWidget():AcceptMessage(Message("InitGroupEditor"))
    elseif message:is("PopLayer") then
        Screen:popLayer()
    elseif message:is("PushCombobox2") then
        Screen:pushLayer("Combobox2")
    end
end

function Combobox1Handler(message)
    if message:is("PopLayer") or message:is("Escape") then
        Screen:popLayer()
    end
end

function Combobox2Handler(message)
    if message:is("Command", "Save") then
        GUI:getLayer("Combobox2"):getWidget("Combobox2"):AcceptMessage(Message("Save"))
        Screen:popLayer()
    elseif message:is("Command", "Close") or message:is("Escape") then
        Screen:popLayer()
    end
end
