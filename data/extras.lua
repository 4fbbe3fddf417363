-- The extras menu of the collector's edition. Each visit reads its settings
-- afresh and brings the signs in; the signs that open folders are the
-- menu's own, Credits plays the credits and Back returns to the main menu.
-- The other signs lead to their pages (extraspages.lua).
LoadResource("ExtrasResources.xml")

function ExtrasWidget()
    return GUI:getLayer("Extras"):getWidget("Extras")
end

-- The signs whose links the menu opens itself.
extrasShellSigns = { Wallpapers = true, Soundtracks = true, Screensaver = true }

function ExtrasHandler(message)
    local name = message:getPublisher()
    if message:is("Layer", "Init") then
        ExtrasWidget():AcceptMessage(Message("Init"))
        ExtrasWidget():AcceptMessage(Message("Appear"))
    elseif message:is("Layer", "Deinit") then
        ExtrasWidget():AcceptMessage(Message("Reset"))
    elseif message:getData() == "press" then
        if extrasShellSigns[name] then
            ExtrasWidget():AcceptMessage(message)
        elseif name == "Credits" then
            ChangeScreen("Credits")
        elseif name == "BonusBack" then
            ToMainMenu()
        elseif extrasPageOfSign[name] then
            ChangeScreen(extrasPageOfSign[name])
        end
    elseif message:getData() == "down" or message:getData() == "up" then
        -- The press that follows decides.
    elseif message:is("Escape") then
        ToMainMenu()
    end
end
