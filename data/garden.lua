-- Key G: the garden. Its scene is read from the garden files the first time
-- it is shown; later visits find it as it was left.
LoadResource("GardenResources.xml")
LoadResource("BirdResources.xml")
LoadResource("RainResources.xml")
LoadEffects("effects/Birds.xml")
LoadEffects("effects/Garden.xml")

gardenLoaded = false

-- Seconds of dry weather before the first rain and between the later ones.
local firstRainPause = 4
local rainPause = 45

-- The green cover over the garden (the layer's "GardenFade") while its scene
-- loads on the first visit: it wipes in, shows its loading panel while the
-- scene loads and the people take their first steps behind it, then opens
-- over the garden. Its bar counts the frames against those the last load
-- took ("LoadGarden_1" of GameInfo.xml).
local function GardenCover()
    return GUI:getLayer("Garden"):getWidget("GardenFade")
end

local function FadeCover(alpha, endHandler)
    local p = VariableSet()
    p:setWidget("Widget", GardenCover())
    p:setColor("To", Color(255, 255, 255, alpha))
    p:setFloat("timeScale", 2)
    p:setString("EndHandler", endHandler)
    kernel:addController(controlFactory:Create("Fader", p))
end

function ShowGarden()
    if gardenLoaded then
        return
    end
    gardenLoaded = true
    local cover = GardenCover()
    cover:setColor(Color(255, 255, 255, 0))
    cover:AcceptMessage(Message("Init"))
    FadeCover(255, "LoadGardenUnderCover")
end

function LoadGardenUnderCover()
    GardenCover():AcceptMessage(Message("UPLOADING"))
    RunLuaThread(function()
        Thread():Wait(0)
        LoadGardenScene()
        Thread():Wait(1)
        GardenCover():AcceptMessage(Message("Finishing"))
        FadeCover(0, "GardenUncovered")
    end)
end

function GardenUncovered()
    GardenCover():AcceptMessage(Message("ReleaseResource"))
end

function LoadGardenScene()
    -- The farmer and Tom live on the farm from the first day; Linda is about
    -- until her round of the day ends.
    if gameInfo:getName() ~= "" then
        gameInfo:setLocalBool("ActiveJoe", true)
        gameInfo:setLocalBool("ActiveLinda", true)
        gameInfo:setLocalBool("ActiveTom", true)
        gameInfo:setLocalBool("ActiveDog", true)
    end
    -- The family's dog gets his name on the first visit.
    Dog_SetName("Patch")
    local garden = GUI:getLayer("Garden"):getWidget("Garden")
    garden:AcceptMessage(Message("FirstTimeLoad"))
    -- The garden starts with nothing bought (StartGarden below then brings
    -- the player's purchases out).
    garden:AcceptMessage(Message("InitGarden"))
    -- A strong rain of half a minute comes after a few dry seconds.
    NextRainPause(firstRainPause)
    Garden_StartRain(false, 30, 0, 0.7, 1.0)
end

-- Key N: the demo has no finished game yet, so the key counts the game as
-- finished until the program ends (start.lua takes the mark back at the
-- next start) and tells the shop to start the snow over the finished garden;
-- pressed again, the snow stops.
function FinishDemoGame()
    if gameInfo:getName() == "" then
        return
    end
    gameInfo:setLocalBool("GameFinished", true)
    gameInfo:setLocalBool("FinishedByKey", true)
    TellShop("StartSnow")
end

function GoToHallRightNow()
    leavingGarden = true
    ChangeScene("Hall", "ShowHall")
    leavingGarden = false
end

-- In developer mode the garden's letters are its own (its editors and
-- reloads): the keys of KeyMap.xml that change the screen wait while it is
-- the screen (transitions.lua, Changing); the farmhouse and its x still
-- lead into the barn.
leavingGarden = false

function GardenTakesKeys()
    return not leavingGarden and Screen:getMainLayerName() == "Garden" and gameInfo:getBool("DevMode")
end

-- Every developer key in the garden is offered to the music too, through
-- the barn's PlayGardenTrackOnKey (hall.lua).

-- The garden asks for the story to tell when it starts, its purchases just
-- set back to none: the player's purchases, which the shop sells in the
-- barn, stand out of doors again in the looks bought (the coop's hens
-- among them), and the demo has no story.
function StartGarden()
    PassPurchasesToGarden()
    return Message("No Story")
end

-- A rain begins (its time and strength in the message's variables) and ends.
function StartRain(message)
    local values = message:getVariables()
    Log_WriteMessage("Rain for " .. values:getFloat("time") .. " s, strength " .. values:getFloat("strength"))
end

function EndRain()
    Log_WriteMessage("The rain is over")
    NextRainPause(rainPause)
end

-- The sound of a click in the garden, by what was clicked: the name of a
-- purchase, "Megatree" for the big tree, nothing for the bare ground.
local treeSounds = {"ClickOnTree1", "ClickOnTree2", "ClickOnTree3"}

function CheckSound(name)
    if name == "House" and Screen:isLayerOnScreen("Garden") and not (LittleGamePlaying and LittleGamePlaying()) then
        -- The farmhouse's door leads into the barn: the garden is told to
        -- go to the hall, the message the farmer will send when he walks in
        -- himself. Not while the magazines game is played out here: its
        -- clicks are the game's, and the player stays until it ends.
        GUI:getLayer("Garden"):getWidget("Garden"):AcceptMessage(Message("GoToHallRightNow"))
    end
    if name == "" then
        Sound:PlaySample("ClickGrass", false)
    elseif name == "Megatree" then
        Sound:PlaySample(treeSounds[math.random(#treeSounds)], false)
    else
        Sound:PlaySample("ClickWood", false)
    end
end
