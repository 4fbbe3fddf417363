-- The load screen's handler: what the screen asks for once the loading
-- scripts have sent it "Loaded".
function LoadScreenHandler(message)
    if message:is("StartCross") then
        -- The game starts in the shop's main menu over the barn.
        ToMainMenu()
        Sound:PlayTrack("MenuMusic", true, 1)
    elseif message:is("LoadScreenSaver") then
        StartScreensaver()
    elseif message:is("CloseWindow") then
        CloseApplication()
    end
end

-- Tells the load screen that everything has loaded: its bar completes and a
-- click leads on (in screensaver mode the screensaver starts instead).
function EndLoadScreen()
    GUI:getLayer("LoadScreen"):getWidget("LoadScreen"):AcceptMessage(Message("Loaded"))
end
