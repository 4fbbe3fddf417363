-- The credits. They open from the free key Z until the extras menu has its
-- button for them, and play by themselves when the last purchase ends the
-- game. A click leaves them for the main menu; at the game's end a click, or
-- the end of their round, returns to the barn with the shop.
LoadResource("CreditsResources.xml")
LoadText("text/Credits.xml")

creditsStarted = false

function CreditsWidget()
    return GUI:getLayer("Credits"):getWidget("Credits")
end

-- What the widget's click posts: at the game's end back to the barn, else
-- to the main menu.
function LeaveCredits()
    if gameInfo:getLocalInt("ShowMinigameNow", 0) == 19 then
        gameInfo:setLocalInt("ShowMinigameNow", 0)
        messageManager:putMessage(Message("ExitToHall"))
    else
        messageManager:putMessage(Message("Exit"))
    end
end

function CreditsHandler(message)
    if message:is("Layer", "Init") then
        -- The pictures and settings are read when the credits first come up;
        -- every visit starts the round afresh with the maker's logo.
        if not creditsStarted then
            creditsStarted = true
            CreditsWidget():AcceptMessage(Message("FirstStartLayer"))
        end
        CreditsWidget():AcceptMessage(Message("Reset"))
        CreditsWidget():AcceptMessage(Message("StartAppear"))
    elseif message:is("Exit") then
        ToMainMenu()
    elseif message:is("Escape") then
        -- Escape leaves them as a click does.
        LeaveCredits()
    elseif message:is("ExitToHall") then
        sceneUnder.Shop = "Hall"
        ChangeScreen("Shop", "ShopAfterCredits")
    end
end

-- The last purchase put the shop's panels away for the credits, its design
-- strip still open: the shop brings them back as after any purchase, so the
-- player finds his page and its buttons again.
function ShopAfterCredits()
    TellShop("BackUpPanel", "0")
end
