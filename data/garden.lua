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
    local garden = GUI:getLayer("Garden"):getWidget("Garden")
    garden:AcceptMessage(Message("FirstTimeLoad"))
    -- The demo buys the bench (purchase 9) on the first visit, so that its
    -- first look appears in the garden.
    garden:AcceptMessage(Message("SetActivePurchase", "9"))
    garden:AcceptMessage(Message("Buy", "0"))
end
