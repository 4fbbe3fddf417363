-- The widget menu's handler: every engine widget kind reports here.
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
    elseif message:is("Volume", "up") then
        print("Orchavel demo: volume " .. layer:getWidget("Volume"):QueryState(Message("GetPos")):getData())
    elseif message:is("Seed", "press") then
        -- Each press fills the seed a quarter further, then it starts over.
        seedFill = ((seedFill or 0) + 64) % 320
        layer:getWidget("Seed"):AcceptMessage(Message("BlendFactor", math.min(seedFill, 255)))
        print("Orchavel demo: seed pressed, filled " .. math.min(seedFill, 255) .. "/255")
    elseif message:is("Ok", "press") then
        print("Orchavel demo: farm " .. layer:getWidget("FarmName"):QueryState(Message("Text")):getData())
    end
end
