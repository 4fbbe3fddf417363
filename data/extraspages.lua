-- The four pages behind the extras menu's signs (collector's edition): the
-- bonus levels, the concept art, the music and the wallpapers. Each page
-- reads its pictures and settings the first time it comes up; its back
-- button (or Escape) returns to the extras menu. A bonus icon plays its level behind
-- the level intro, and after the results the page banks its money.
LoadResource("ExtrasPagesResources.xml")
LoadText("text/ExtrasPages.xml")

-- The extras menu's signs and the layers of their pages.
extrasPageOfSign = { BonusLevels = "BonusLevels", ConceptArt = "ConceptArt", Music = "ExtrasSound",
    Slides = "Wallpapers" }
extrasPagesStarted = {}
-- True from a bonus icon's click to the end of its level's results.
bonusLevelPlaying = false

function ExtrasPage(layer)
    return GUI:getLayer(layer):getWidget(layer)
end

-- Each page but the bonus levels' (which reads its file on "Init") takes
-- "FirstStartLayer" once.
function StartExtrasPage(layer)
    if layer ~= "BonusLevels" and not extrasPagesStarted[layer] then
        extrasPagesStarted[layer] = true
        ExtrasPage(layer):AcceptMessage(Message("FirstStartLayer"))
    end
end

function BonusLevelsHandler(message)
    if message:is("Layer", "Init") then
        ExtrasPage("BonusLevels"):AcceptMessage(Message("Init"))
    elseif message:getPublisher() == "StartBonusLevel" then
        bonusLevelPlaying = StartLevelBehindIntro(Message("preinit bonus level", message:getData()))
    elseif message:is("Back", "press") or message:is("Escape") then
        ChangeScreen("Extras")
    end
end

-- From the results of a bonus level: back to its page, which banks the
-- level's money.
function EndBonusLevel()
    bonusLevelPlaying = false
    ChangeScreen("BonusLevels", "BankBonusLevelMoney")
end

function BankBonusLevelMoney()
    ExtrasPage("BonusLevels"):AcceptMessage(Message("LevelComplete"))
end

-- The arrows' presses move the page on; true when the message was one.
function ForwardExtrasArrows(layer, message)
    for _, arrow in ipairs({ "Left_Arrow", "Right_Arrow" }) do
        if message:is(arrow, "press") then
            ExtrasPage(layer):AcceptMessage(Message(arrow .. "_Press"))
            return true
        end
    end
    return false
end

function ConceptArtHandler(message)
    if message:is("Layer", "Init") then
        StartExtrasPage("ConceptArt")
    elseif ForwardExtrasArrows("ConceptArt", message) then
        return
    elseif message:is("BonusBack", "press") or message:is("Escape") then
        ChangeScreen("Extras")
    end
end

-- The folder buttons open what the extras menu's "Soundtracks" and
-- "Wallpapers" signs open, through the menu's own links.
function ExtrasSoundHandler(message)
    if message:is("Layer", "Init") then
        StartExtrasPage("ExtrasSound")
    elseif message:is("OpenFolder", "press") then
        ExtrasWidget():AcceptMessage(Message("Soundtracks", "press"))
    elseif message:is("BonusBack", "press") or message:is("Escape") then
        -- A garden track takes over from the page's music.
        ExtrasPage("ExtrasSound"):AcceptMessage(Message("StopMusic"))
        ChangeScreen("Extras")
    end
end

function WallpapersHandler(message)
    if message:is("Layer", "Init") then
        StartExtrasPage("Wallpapers")
    elseif ForwardExtrasArrows("Wallpapers", message) then
        return
    elseif message:is("OpenFolder", "press") then
        ExtrasWidget():AcceptMessage(Message("Wallpapers", "press"))
    elseif message:is("BonusBack", "press") or message:is("Escape") then
        ChangeScreen("Extras")
    end
end
