-- The widget menu's handler: every engine widget kind reports here, and
-- the game's slider sets the music's volume.
musicVolume = 80

function WidgetKindsHandler(message)
    local layer = GUI:getLayer("WidgetKinds")
    if message:is("Play", "press") then
        print("Orchavel demo: Play pressed")
    elseif message:is("Quit", "press") then
        StopApplication()
    elseif message:is("Crops", "DoubleClick") then
        print("Orchavel demo: crop " .. layer:getWidget("Crops"):QueryState(Message("CurrentItem")):getData())
    elseif message:is("Music", "On") or message:is("Music", "Off") then
        print("Orchavel demo: music " .. message:getData())
    elseif message:is("Layer", "Init") then
        layer:getWidget("Volume"):AcceptMessage(Message("SetPos", tostring(musicVolume)))
    elseif message:is("Volume") then
        -- The slider posts every step it moves: the music follows each one,
        -- the console hears of every tenth.
        musicVolume = message:getIntegerParam()
        Sound:SetMusicVolume(musicVolume)
        if musicVolume % 10 == 0 then
            print("Orchavel demo: music volume " .. musicVolume .. " %")
        end
    elseif message:is("Seed", "press") then
        -- Each press fills the seed a quarter further, then it starts over.
        seedFill = ((seedFill or 0) + 64) % 320
        layer:getWidget("Seed"):AcceptMessage(Message("BlendFactor", math.min(seedFill, 255)))
        print("Orchavel demo: seed pressed, filled " .. math.min(seedFill, 255) .. "/255")
    elseif message:is("Ok", "press") then
        print("Orchavel demo: farm " .. layer:getWidget("FarmName"):QueryState(Message("Text")):getData())
    end
end
