-- Key G: the garden. Its scene is read from the garden files the first time
-- it is shown; later visits find it as it was left.
LoadResource("GardenResources.xml")
LoadResource("BirdResources.xml")
LoadEffects("effects/Birds.xml")
LoadEffects("effects/Garden.xml")

gardenLoaded = false

function ShowGarden()
    if gardenLoaded then
        return
    end
    gardenLoaded = true
    GUI:getLayer("Garden"):getWidget("Garden"):AcceptMessage(Message("FirstTimeLoad"))
end
