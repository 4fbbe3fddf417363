-- The player screen's handler: the signs report their presses here, the
-- hint says what each would do, and "Back" (or Escape) returns to the demos
-- page.
function PlayerSelectHandler(message)
    local layer = GUI:getLayer("PlayerSelect")
    if message:is("Layer", "Init") then
        print("Orchavel demo: the player signs swing on their cords")
        layer:getWidget("Hint"):AcceptMessage(Message("SetText", "PlayerSelect_Hint"))
        layer:getWidget("Signs"):AcceptMessage(Message("Rand"))
    elseif message:is("New", "press") or message:is("Rename", "press") or message:is("Delete", "press") then
        print("Orchavel demo: the sign " .. message:getPublisher() .. " pressed")
        layer:getWidget("Hint"):AcceptMessage(Message("SetText", "PlayerSelect_" .. message:getPublisher()))
    elseif message:is("Back", "press") or message:is("Escape") then
        ChangeScreen("MainMenu")
    end
end
