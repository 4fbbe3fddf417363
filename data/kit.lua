-- The interface kit screen: the game's check box, list box, random picture
-- and buttons over the game's solid rectangles, and its help overlay.
LoadResource("KitResources.xml")
LoadText("text/Kit.xml")

kitMusicOn = true
-- The names the list was filled with, to take out before filling it again.
kitListed = {}

-- The players of the game state. A game without any shows a few sample
-- names instead: the kit screen never makes players, since the game saves
-- its players at shut-down.
kitPlayers = {}

function FillKitPlayers(list)
    for _, name in ipairs(kitListed) do
        list:AcceptMessage(Message("Delete", name))
    end
    kitListed = {}
    kitPlayers = {}
    for i = 0, gameInfo:getNumberOfPlayers() - 1 do
        kitPlayers[gameInfo:getPlayerName(i)] = true
        table.insert(kitListed, gameInfo:getPlayerName(i))
    end
    if #kitListed == 0 then
        kitListed = {"Ann", "Bruno", "Cleo", "Dmitri", "Edda", "Farouk", "Greta"}
    end
    for _, name in ipairs(kitListed) do
        list:AcceptMessage(Message("Add", name))
    end
    list:AcceptMessage(Message("Set", gameInfo:getName()))
end

function KitHandler(message)
    local layer = GUI:getLayer("Kit")
    if message:is("Layer", "Init") then
        layer:getWidget("Music"):AcceptMessage(Message("SetState", kitMusicOn and "1" or "0"))
        FillKitPlayers(layer:getWidget("Players"))
        -- The logo panel drops in afresh each time.
        layer:getWidget("Logo"):AcceptMessage(Message("SetState", "out"))
        layer:getWidget("Logo"):AcceptMessage(Message("ChangeState", "in"))
    elseif message:is("Music", "press") then
        kitMusicOn = message:getIntegerParam() == 1
        Sound:SetMusicVolume(kitMusicOn and 80 or 0)
        print("Orchavel demo: music " .. (kitMusicOn and "on" or "off"))
    elseif message:is("PlayersUp", "press") then
        layer:getWidget("Players"):AcceptMessage(Message("ScrollUp"))
    elseif message:is("PlayersDown", "press") then
        layer:getWidget("Players"):AcceptMessage(Message("ScrollDown"))
    elseif message:is("Players", "DoubleClick") then
        local name = layer:getWidget("Players"):QueryState(Message("CurrentItem")):getData()
        if kitPlayers[name] then
            gameInfo:setActivePlayer(name)
            print("Orchavel demo: playing as " .. gameInfo:getName())
        end
    elseif message:is("Reroll", "press") then
        layer:getWidget("Crop"):AcceptMessage(Message("Rand"))
    elseif message:is("Help", "press") then
        Screen:pushLayer("KitHelp")
    end
end

-- The help overlay over the kit: shown when its layer comes up, its hint
-- boxes sent away by the click that closes it, its layer taken off once
-- it has closed.
function KitHelpHandler(message)
    local help = GUI:getLayer("KitHelp"):getWidget("KitHelp")
    if message:is("Layer", "Init") then
        help:AcceptMessage(Message("Init"))
    elseif message:is("HelpWindow", "press") then
        help:AcceptMessage(Message("Hide"))
    elseif message:is("HelpWindow", "hidden") then
        Screen:popLayer()
    end
end
