-- The level intro screen: the handler of the layer "ISpyLoadScreen", and
-- the demo's way into the pantry level behind it. The screen reads
-- LevelIntros.xml the first time it is needed ("FirstStartLayer").
introScreenSetUp = false

function IntroScreenWidget()
    return GUI:getLayer("ISpyLoadScreen"):getWidget("ISpyLoadScreen")
end

function SetUpIntroScreen()
    if not introScreenSetUp then
        introScreenSetUp = true
        IntroScreenWidget():AcceptMessage(Message("FirstStartLayer"))
    end
end

function ISpyLoadScreenHandler(message)
    if message:is("Layer", "Init") then
        SetUpIntroScreen()
    end
end

-- Key L: the intro of the pantry shows over the screen, the level screen is
-- built beneath it, and it grows and fades away over the level. Until the
-- level widget names its level to the intro itself, the key does.
function StartDemoLevel()
    if Changing() then
        return
    end
    SetUpIntroScreen()
    IntroScreenWidget():AcceptMessage(Message("Init", "Kitchen_2"))
    local p = VariableSet()
    p:setString("Layer1", "ISpyField")
    p:setString("OnPushLayers", "ShowNextLevel")
    kernel:addController(controlFactory:Create("ISpyCrossFade", p))
end
