-- The player screen's handler: the signs report their presses here, the
-- hint says what each would do, the board lists the farmers, and "Back"
-- (or Escape) returns to the demos page.

-- The board's text: a heading, then every farmer of the saved game, the one
-- playing marked.
function PlayerListText()
    local lines = { "Farmers on this farm:", "" }
    local count = gameInfo:getNumberOfPlayers()
    for i = 0, count - 1 do
        local name = gameInfo:getPlayerName(i)
        if name == gameInfo:getName() then
            name = name .. "  (playing now)"
        end
        lines[#lines + 1] = name
    end
    if count == 0 then
        lines[#lines + 1] = "Nobody yet: press New."
    end
    return table.concat(lines, "\n")
end
function PlayerSelectHandler(message)
    local layer = GUI:getLayer("PlayerSelect")
    if message:is("Layer", "Init") then
        print("Orchavel demo: the player signs swing on their cords")
        layer:getWidget("Hint"):AcceptMessage(Message("SetText", "PlayerSelect_Hint"))
        layer:getWidget("Signs"):AcceptMessage(Message("Rand"))
        layer:getWidget("Players"):AcceptMessage(Message("CreateText", PlayerListText()))
    elseif message:is("New", "press") or message:is("Rename", "press") or message:is("Delete", "press") then
        print("Orchavel demo: the sign " .. message:getPublisher() .. " pressed")
        layer:getWidget("Hint"):AcceptMessage(Message("SetText", "PlayerSelect_" .. message:getPublisher()))
    elseif message:is("Back", "press") or message:is("Escape") then
        ChangeScreen("MainMenu")
    end
end
