-- The page of the maker's other games, reached from the main menu's "More
-- games" button. Each visit reads the page afresh and brings its icons in;
-- a click on an icon opens the game's page with the desktop (the page does
-- that itself), the arrows leaf on and Back returns to the main menu.
LoadResource("MoreGamesResources.xml")
LoadText("text/MoreGames.xml")

function MoreGamesWidget()
    return GUI:getLayer("MoreGames"):getWidget("MoreVelmoraGamesWidget")
end

function MoreGamesHandler(message)
    local name = message:getPublisher()
    if message:is("Layer", "Init") then
        MoreGamesWidget():AcceptMessage(Message("Init"))
        MoreGamesWidget():AcceptMessage(Message("Appear"))
    elseif message:is("Layer", "Deinit") then
        MoreGamesWidget():AcceptMessage(Message("Release"))
    elseif message:getData() == "press" then
        if name == "LeftArrow" or name == "RightArrow" then
            MoreGamesWidget():AcceptMessage(message)
        elseif name == "MoreVelmoraGamesBack" then
            ToMainMenu()
        end
    elseif message:is("Escape") then
        ToMainMenu()
    end
end
