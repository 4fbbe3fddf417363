-- The plain main menu: what the game shows in place of the shop's main
-- menu when the shop cannot be built from its settings (the player has been
-- told why). PLAY goes straight into the next level, whose results lead
-- back here; when no level can start either, the board names the damaged
-- files and QUIT is the only way on.

-- The files that keep the game from going on, once PLAY has found that no
-- level starts; empty until then.
plainMenuDamaged = {}

function PlainMenuWidget(name)
    return GUI:getLayer("PlainMenu"):getWidget(name)
end

function ShopSettingsFile()
    return gameInfo:PremiumMode() and "Premium/Shop_Settings.xml" or "Shop_Settings.xml"
end

-- The board's texts and buttons for what can still run.
function ShowPlainMenuState()
    if #plainMenuDamaged == 0 then
        PlainMenuWidget("Title"):AcceptMessage(Message("SetText", "PlainMenu_Title"))
        PlainMenuWidget("Why"):AcceptMessage(Message("CreateText", "Its settings file \"" .. ShopSettingsFile() ..
            "\" in the game's data folder is damaged."))
        PlainMenuWidget("Next"):AcceptMessage(Message("SetText", "PlainMenu_Play"))
        PlainMenuWidget("Play"):setVisible(true)
    else
        PlainMenuWidget("Title"):AcceptMessage(Message("SetText", "PlainMenu_Damaged"))
        PlainMenuWidget("Why"):AcceptMessage(Message("CreateText", "\"" ..
            table.concat(plainMenuDamaged, "\" and \"") .. "\" cannot be read."))
        PlainMenuWidget("Next"):AcceptMessage(Message("SetText", "PlainMenu_Quit"))
        PlainMenuWidget("Play"):setVisible(false)
    end
end

-- Under the cover, as the menu comes up (ToMainMenu, transitions.lua).
function ShowPlainMenu()
    TakeUpSavedGame()
    ShowPlainMenuState()
end

function PlainMenuHandler(message)
    if message:is("Play", "press") then
        if Changing() then
            return
        end
        if not StartNextLevel() then
            -- The player has been told; nothing else can run.
            plainMenuDamaged = { ShopSettingsFile(), (string.gsub(UnreadableLevelFile(), "\\", "/")) }
            ShowPlainMenuState()
        end
    elseif message:is("Quit", "press") then
        CloseApplication()
    end
end
