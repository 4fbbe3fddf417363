-- The options page: its boxes show the options as they stand each time it
-- comes up, and a tick changes the option at once. The screensaver's box
-- makes the game's screensaver the system's, or switches the system's
-- screensaver off; the launcher's configure box sends the player here.
LoadText("text/Options.xml")

function OptionsHandler(message)
    local layer = GUI:getLayer("Options")
    if message:is("Layer", "Init") then
        layer:getWidget("Fullscreen"):AcceptMessage(Message("SetState", gameInfo:isFullScreen() and "1" or "0"))
        layer:getWidget("Screensaver"):AcceptMessage(Message("SetState", gameInfo:enableScreenSaver() and "1" or "0"))
    elseif message:is("Fullscreen", "press") then
        gameInfo:setFullScreen(message:getIntegerParam() == 1)
    elseif message:is("Screensaver", "press") then
        local on = message:getIntegerParam() == 1
        gameInfo:setEnableSS(on)
        print("Orchavel demo: the screensaver " .. (on and "installed" or "switched off"))
    elseif message:is("Back", "press") or message:is("Escape") then
        ChangeScreen("Shop", "ShowMainMenu")
    end
end
