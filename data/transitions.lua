-- The demo's screen changes: every change of screen goes through the black
-- cross-fade, the cut-scene through the album load screen, and the
-- interface kit is a window that flies in over the screen and out again.
LoadResource("TransitionResources.xml")

-- A key pressed while the screen changes is not taken.
function Changing()
    return Screen:isLayerOnScreen("MyCross") or Screen:isLayerOnScreen("LoadScreenAlbum")
end

-- Replaces the screen by the layer; onShown runs as soon as the layer is
-- under the opening cover.
function ChangeScreen(layerName, onShown)
    if Changing() then
        return
    end
    local p = VariableSet()
    p:setString("Layer1", layerName)
    if onShown then
        p:setString("OnPushLayers", onShown)
    end
    kernel:addController(controlFactory:Create("CrossFade", p))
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
end

function AlbumHandler(message)
    local data = message:getData()
    print("Orchavel demo: album " .. message:getPublisher() .. (data ~= "" and " " .. data or ""))
end

function PlayDemoVideo()
    GUI:getLayer("Video"):getWidget("DemoVideo"):AcceptMessage(Message("Play"))
end

function PlayDemoMovie()
    GUI:getLayer("MoviePlayer"):getWidget("MoviePlayerWidget"):AcceptMessage(Message("Play"))
end
