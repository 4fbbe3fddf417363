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

-- The way into a level, from the shop's PLAY (and key L): the level widget
-- chooses the player's next level and hands it to the intro screen, which
-- shows over the screen while the level screen is built beneath it; the
-- board is loaded once the level's layer is pushed, and play begins when
-- the intro has grown and faded away over it. The level's name comes
-- afresh from the level list, at the player's place in the order of his
-- garden's iteration, so each completed level moves him on to the next
-- name (a level left unfinished keeps its own); without it the first name
-- would come back for good, its variants in turn.
function StartNextLevel()
    SetUpISpyFieldWidget()
    ISpyFieldWidget():AcceptMessage(Message("SetNextLevelName"))
    return StartLevelBehindIntro(Message("preinit level"))
end

-- The file that kept the last level prepared from starting, "" when none.
function UnreadableLevelFile()
    return ISpyFieldWidget():QueryState(Message("UnreadableLevelFile")):getData()
end

-- The same for the level the message chooses ("preinit level" the next,
-- "preinit bonus level" the one it names). A level whose files cannot be
-- read does not start: the player has been told, and stays where he is.
-- True when the level starts.
function StartLevelBehindIntro(preinit)
    if Changing() then
        return false
    end
    SetUpIntroScreen()
    SetUpISpyFieldWidget()
    ISpyFieldWidget():AcceptMessage(preinit)
    if UnreadableLevelFile() ~= "" then
        return false
    end
    local p = VariableSet()
    p:setString("Layer1", "ISpyField")
    p:setString("OnPushLayers", "InitNextLevel")
    p:setString("EndHandler", "BeginNextLevel")
    kernel:addController(controlFactory:Create("ISpyCrossFade", p))
    return true
end

function InitNextLevel()
    ISpyFieldWidget():AcceptMessage(Message("init level"))
end

function BeginNextLevel()
    ISpyFieldWidget():AcceptMessage(Message("OnHideCrossISpy"))
end
