-- The main menu's handler: the layer tells it when it comes and goes, and
-- the ticks the menu's own thread queues make the field grow.
growth = 0

-- The menu's effects keep playing with their widgets, which outlive the
-- layer's comings and goings: start them once, or every return to the menu
-- would stack another copy on top.
menuEffectsStarted = false

-- Starts the library's effect on the widget at (x, y) inside it. The effect
-- is restarted once placed, so no particle is born at the widget's corner.
-- Effects take on their widget's colour: a plain picture keeps them as drawn.
function StartMenuEffect(widgetName, effectName, x, y)
    local widget = GUI:getLayer("MainMenu"):getWidget(widgetName)
    local effect = widget:AddEffect(effectName)
    if effect == nil then
        return
    end
    effect.posX = x
    effect.posY = y
    effect:Reset()
end

-- Each visit greets with another of the four greetings: the named stream
-- deals all four before any comes again, and never the same twice running.
function ShowMenuGreeting()
    local greeting = "Greeting_" .. Random("MainMenuGreeting", 1, 4)
    GUI:getLayer("MainMenu"):getWidget("Greeting"):AcceptMessage(Message("SetText", greeting))
end

function MainMenuHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: main menu shown; drag the hen about, the cottage is pinned")
        growth = 0
        ShowMenuGreeting()
        if not menuEffectsStarted then
            menuEffectsStarted = true
            StartMenuEffect("Card", "Sparkle", 18, 66)
            StartMenuEffect("Pinned", "Smoke", 26, 138)
        end
    elseif message:is("Layer", "Deinit") then
        print("Orchavel demo: main menu gone")
    elseif message:is("Players", "press") then
        ChangeScreen("PlayerSelect")
    elseif message:is("Players", "down") then
        -- The press that follows leads on.
    elseif message:is("Escape") or message:is("Enter") then
        -- Every Escape and Enter key comes to the top layer; the menu has
        -- nothing for them.
    elseif message:is("Tick") then
        growth = (growth + 10) % 110
        local bar = GUI:getLayer("MainMenu"):getWidget("Growth")
        bar:AcceptMessage(Message("SetProgress", tostring(growth)))
    else
        -- Every message the menu is sent has a branch above; one without is a
        -- fault of the data, reported in the log.
        LuaAssert("MainMenuHandler: no branch for the message " .. tostring(message))
    end
end
