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
        ChangeScreen("MainMenu")
    elseif message:is("ExitToHall") then
        sceneUnder.Shop = "Hall"
        ChangeScreen("Shop")
    end
end
