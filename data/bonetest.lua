-- The bone test screen, a developer layer (key J): its widget answers its
-- own lists and button; Escape leads back to the main menu.
function BoneTestHandler(message)
    if message:is("Escape") then
        ChangeScreen("Shop", "ShowMainMenu")
    end
end
