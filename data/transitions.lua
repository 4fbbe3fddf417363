-- The demo's screen changes: every change of screen goes through the black
-- cross-fade, the cut-scene and every change from the main menu through the
-- album load screen, and the interface kit is a window that flies in over
-- the screen and out again.
LoadResource("TransitionResources.xml")

-- A key pressed while the screen changes is not taken, nor while the
-- developer's test layer or the garden takes the letters for itself
-- (testlayer.lua, garden.lua).
function Changing()
    return ScreenChanging() or (TestLayerTakesKeys ~= nil and TestLayerTakesKeys())
        or (GardenTakesKeys ~= nil and GardenTakesKeys())
end

-- A change of screen is under way: its cover or a load screen is up.
function ScreenChanging()
    return Screen:isLayerOnScreen("MyCross") or Screen:isLayerOnScreen("LoadScreenAlbum")
        or Screen:isLayerOnScreen("ISpyLoadScreen")
end

-- The screens that lie over a scene: the main menu and the shop show the
-- barn's interior under them, as the game does.
sceneUnder = { MainMenu = "Hall", Shop = "Hall", PlainMenu = "Hall" }

-- The player walks between the barn and the garden: the shop, when it is
-- open, stays on top and opens over the scene the player went to.
function ChangeScene(scene, onShown)
    sceneUnder.Shop = scene
    if Screen:getMainLayerName() == "Shop" then
        ChangeScreen("Shop", onShown)
    else
        ChangeScreen(scene, onShown)
    end
end

-- Replaces the screen by the layer (over its scene, if it has one); onShown
-- runs as soon as the layer is under the opening cover. Leaving the main
-- menu, or when throughAlbum is true, the album page shows between the two
-- screens while the next loads.
function ChangeScreen(layerName, onShown, throughAlbum)
    if Changing() then
        return
    end
    local p = VariableSet()
    if sceneUnder[layerName] then
        p:setString("Layer1", sceneUnder[layerName])
        p:setString("Layer2", layerName)
    else
        p:setString("Layer1", layerName)
    end
    if onShown then
        p:setString("OnPushLayers", onShown)
    end
    local kind = "CrossFade"
    if throughAlbum or Screen:getMainLayerName() == "MainMenu" then
        kind = "VevezCrossFade"
    end
    kernel:addController(controlFactory:Create(kind, p))
end

-- The saved game is taken up once, by the first main menu (the shop's or
-- the plain one): the hall and the shop then stand as the player left them.
-- A player who plays for the first time gets a farmer of the demo's own, so
-- that the money and the bought purchases are kept in "GameInfo.xml".
gameContinued = false
-- Set when the first main menu made the player's farmer: the farmer greets
-- a newcomer, not a player coming back.
newPlayer = false

function TakeUpSavedGame()
    if not gameContinued then
        gameContinued = true
        if gameInfo:getName() == "" then
            newPlayer = true
            gameInfo:AddNewPlayer("Farmer")
        end
        gameInfo:ContinueSavedGame()
        -- The farmer and Tom live on the farm from the first day; Linda is about
        -- until her round of the day ends.
        gameInfo:setLocalBool("ActiveJoe", true)
        gameInfo:setLocalBool("ActiveLinda", true)
        gameInfo:setLocalBool("ActiveTom", true)
        gameInfo:setLocalBool("ActiveDog", true)
    end
end

-- Whether the shop could be built from its settings (its layer may be
-- missing too).
function ShopReady()
    local layer = GUI:getLayer("Shop")
    local shop = layer and layer:getWidget("Shop")
    return shop ~= nil and shop:QueryState(Message("HasSettings")):getIntegerParam() == 1
end

-- The main menu: the shop's menu panels over the barn, or the plain menu
-- when the shop cannot open (plainmenu.lua). Every screen's way back to it
-- goes through here.
function ToMainMenu()
    if ShopReady() then
        ChangeScreen("Shop", "ShowMainMenu")
    elseif GUI:getLayer("PlainMenu") then
        ChangeScreen("PlainMenu", "ShowPlainMenu")
    else
        LuaAssert("ToMainMenu: neither the shop nor the plain menu can be shown")
    end
end

-- The cross-fades call this once the old screen is gone: the cover was
-- turned black while closed, and opens in its own colours again.
function ResetFadeScreens()
    GUI:getLayer("MyCross"):getWidget("MyBlackScreen"):setColor(Color(255, 255, 255, 255))
end

-- Key I: the kit flies in over whatever is shown, or out when it is on top.
-- A key pressed during a flight is not taken.
function ToggleKit()
    if Changing() or Screen:isLayerOnScreen("MyTransperentLayer") then
        return
    end
    local p = VariableSet()
    p:setString("Layer", "Kit")
    if Screen:getMainLayerName() == "Kit" then
        p:setBool("PopLayer", true)
    else
        Screen:pushLayer("Kit")
    end
    kernel:addController(controlFactory:Create("Flyer", p))
end

function BlockerHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: a window flies; clicks wait until it has settled")
    end
end

-- Key C: the cut-scene is loaded while the album shows.
function ShowCutScene()
    if Changing() then
        return
    end
    local p = VariableSet()
    p:setString("Layer1", "Mult")
    p:setString("CrossHandler", "LoadCutScene")
    p:setString("OnPushLayers", "PlayCutScene")
    kernel:addController(controlFactory:Create("VevezCrossFade", p))
end

function LoadCutScene()
    GUI:getLayer("Mult"):getWidget("FarmMult"):AcceptMessage(Message("Upload"))
end

function PlayCutScene()
    local mult = GUI:getLayer("Mult"):getWidget("FarmMult")
    mult:AcceptMessage(Message("Reset"))
    mult:AcceptMessage(Message("Play"))
    -- The album's photo of the hens' yard may show from now on.
    gameInfo:SetShowHistory("CutScene")
end

-- The cross-fade's news of the loading goes on to the album page.
function AlbumHandler(message)
    local data = message:getData()
    print("Orchavel demo: album " .. message:getPublisher() .. (data ~= "" and " " .. data or ""))
    GUI:getLayer("LoadScreenAlbum"):getWidget("Album"):AcceptMessage(message)
end

function PlayDemoVideo()
    GUI:getLayer("Video"):getWidget("DemoVideo"):AcceptMessage(Message("Play"))
end

function PlayDemoMovie()
    GUI:getLayer("MoviePlayer"):getWidget("MoviePlayerWidget"):AcceptMessage(Message("Play"))
end
