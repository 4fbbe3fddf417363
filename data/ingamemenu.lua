-- The level's in-game menu: the level's menu button pushes it over the
-- level, which holds still under it; Continue (or Escape) takes it off and
-- the level goes on, Menu leaves the level for the main menu.
LoadResource("InGameMenuResources.xml")

function ShowInGameMenu()
    if Changing() or Screen:isLayerOnScreen("InGameMenu") then
        return
    end
    ISpyFieldWidget():AcceptMessage(Message("LockField"))
    Screen:pushLayer("InGameMenu")
end

local function CloseInGameMenu()
    Screen:popLayer()
    ISpyFieldWidget():AcceptMessage(Message("UnlockField"))
end

function InGameMenuHandler(message)
    if message:is("Continue", "press") or message:is("Escape") then
        CloseInGameMenu()
    elseif message:is("MainMenu", "press") then
        -- The level is left as it stands; the main menu over the barn, as
        -- after a level's results.
        CloseInGameMenu()
        ToMainMenu()
    end
end
