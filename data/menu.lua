-- The main menu's handler: the layer tells it when it comes and goes, and
-- the ticks the menu's own thread queues make the field grow.
growth = 0

function MainMenuHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: main menu shown; drag the left picture, the right one is pinned")
        growth = 0
    elseif message:is("Layer", "Deinit") then
        print("Orchavel demo: main menu gone")
    elseif message:is("Tick") then
        growth = (growth + 10) % 110
        local bar = GUI:getLayer("MainMenu"):getWidget("Growth")
        bar:AcceptMessage(Message("SetProgress", tostring(growth)))
    end
end
