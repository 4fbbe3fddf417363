-- The screensaver's start script: the farm's day plays over and over until
-- the screensaver is ended, which the game does at the first key, click or
-- real move of the mouse. Alt+Enter has no windowed mode to switch to here:
-- the game asks to close the window instead, and so it closes.
function ScreensaverHandler(message)
    if message:is("CloseWindow") then
        CloseApplication()
    end
end

-- The load screen asks for this once it has "Loaded"; until then any input
-- closes it as it closes the screensaver (loadscreen.lua).
function StartScreensaver()
    Screen:fadeToLayer("Screensaver", "", 0x080)
    local mult = GUI:getLayer("Screensaver"):getWidget("FarmMult")
    mult:AcceptMessage(Message("Upload"))
    mult:AcceptMessage(Message("Reset"))
    mult:AcceptMessage(Message("Play"))
end

EndLoadScreen()
