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

-- The three volumes of the page's sliders, in percent.
menuVolumes = { Music = 80, Sound = 100, Environment = 100 }

function SetMenuVolume(name, volume)
    if name == "Music" then
        Sound:SetMusicVolume(volume)
    elseif name == "Sound" then
        Sound:SetSoundVolume(volume)
    else
        Sound:SetAmbienceVolume(volume)
    end
end

-- The end movie: it plays from the start at every visit, and its request to
-- close (after its fade, or at a click) leads back to the demos page, where
-- the music starts again.
function EndMovieHandler(message)
    local movie = GUI:getLayer("EndMovie"):getWidget("EndMoviePlayer")
    if message:is("Layer", "Init") then
        print("Orchavel demo: the end movie; a click ends it")
        movie:AcceptMessage(Message("Play"))
    elseif message:is("Layer", "Deinit") then
        movie:AcceptMessage(Message("Stop"))
    elseif message:is("CloseWindow") or message:is("Escape") then
        ChangeScreen("MainMenu", "RestartMenuMusic")
    elseif message:is("Enter") then
        -- The movie is left by a click or Escape.
    else
        LuaAssert("EndMovieHandler: no branch for the message " .. tostring(message))
    end
end

function RestartMenuMusic()
    Sound:PlayTrack("MenuMusic", true, 1)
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
        -- Each visit the chickens drop onto their board again and the sign
        -- is given a push.
        local layer = GUI:getLayer("MainMenu")
        layer:getWidget("Chickens"):AcceptMessage(Message("Reset"))
        layer:getWidget("Sign"):AcceptMessage(Message("Rand"))
        for name, volume in pairs(menuVolumes) do
            layer:getWidget(name):AcceptMessage(Message("SetPos", tostring(volume)))
        end
    elseif message:is("Layer", "Deinit") then
        print("Orchavel demo: main menu gone")
    elseif message:is("Players", "press") then
        ChangeScreen("PlayerSelect")
    elseif message:is("Back", "press") or message:is("Escape") then
        -- Back to the main menu the page was opened from.
        ToMainMenu()
    elseif menuVolumes[message:getPublisher()] then
        -- A volume slider moved: the sound follows, the chickens look up.
        local name = message:getPublisher()
        menuVolumes[name] = message:getIntegerParam()
        SetMenuVolume(name, menuVolumes[name])
        GUI:getLayer("MainMenu"):getWidget("Chickens"):AcceptMessage(message)
    elseif message:getData() == "down" then
        -- Every press on the page makes the chickens look up; the press
        -- that follows leads on.
        GUI:getLayer("MainMenu"):getWidget("Chickens"):AcceptMessage(message)
    elseif message:is("Egg", "press") then
        print("Orchavel demo: the egg trembles; the sign swings")
        GUI:getLayer("MainMenu"):getWidget("Sign"):AcceptMessage(Message("Rand"))
    elseif message:is("EndMovie", "press") then
        ChangeScreen("EndMovie")
    elseif message:is("Egg", "up") or message:is("EndMovie", "up") or message:is("Players", "up")
        or message:is("Back", "up") then
        -- The press has said it all.
    elseif message:is("Enter") then
        -- Every Enter key comes to the top layer; the page has nothing for it.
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
