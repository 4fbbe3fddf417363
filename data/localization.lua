-- The localisation editor's layer: the board asks for it, it builds its rows
-- from the board's level when shown, and it closes on Escape or after Save.
function ShowLocalizationEditor()
    if Screen:isLayerOnScreen("Localization") then
        return
    end
    Screen:pushLayer("Localization")
    GUI:getLayer("Localization"):getWidget("Localization"):AcceptMessage(Message("Init"))
end

local function CloseLocalizationEditor()
    -- The editor hands on what it handles, so a request can come twice.
    if Screen:isLayerOnScreen("Localization") then
        Screen:popLayer()
    end
end

function LocalizationHandler(message)
    if message:is("PopLayer") or message:is("Command", "cell_save_exit") then
        CloseLocalizationEditor()
    end
end
