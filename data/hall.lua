-- The barn's interior: the scene under the main menu and the shop, and
-- alone by key O. The hall reads its own files when its layer is made and
-- draws them in depth order.
LoadResource("HallResources.xml")
LoadResource("HallFittingsResources.xml")
LoadEffects("effects/HallFittings.xml")

-- The barn's own life in the demo, run by the start script: once the saved
-- game is taken up, the gramophone and the surreal picture arrive (the
-- player's state keeps them); then a draught swings the lanterns now and
-- then, the ice window opens and closes, and a bought fireplace is lit a few
-- seconds after its fire has burnt out. The cow and the hens come with the
-- cow house and the hen house the shop sells: every purchase of the
-- player's progress is one the player bought, so that the count of them
-- brings each little game with the purchase it belongs to.
local draughtPause = 12
local icePause = 7
local fireTime = 30
-- Seconds a burnt-out fire stays out before it is lit again.
local fireRest = 6
fireOut = 0

local function HallWidget()
    return GUI:getLayer("Hall"):getWidget("Hall")
end

function HallDemoLife()
    repeat
        Thread():Wait(1)
    until gameContinued and Screen:isLayerOnScreen("Hall")
    Thread():Wait(2)
    HallWidget():AcceptMessage(Message("BuyGramm"))
    HallWidget():AcceptMessage(Message("BuySurrealism"))
    local clock = 0
    while true do
        Thread():Wait(1)
        clock = clock + 1
        if Screen:isLayerOnScreen("Hall") then
            if clock % draughtPause == 0 then
                HallWidget():AcceptMessage(Message("AddBroken"))
            end
            if clock % icePause == 0 then
                HallWidget():AcceptMessage(Message("IceTrigger"))
            end
            if not IsPurchaseExist("Kamin") or KaminIsOn() then
                fireOut = 0
            else
                fireOut = fireOut + 1
                if fireOut >= fireRest then
                    local fire = Message("StartKaminFire")
                    fire:getVariables():setFloat("time", fireTime)
                    HallWidget():AcceptMessage(fire)
                end
            end
        end
    end
end

-- A gramophone's tune has ended (or was faded out for the main menu): the
-- menu's music goes on.
function StartNextGardenTrack()
    Sound:PlayTrack("MenuMusic", true, 1)
end

-- In developer mode the barn hands every key to this, so that a key can
-- choose the music; the demo has no music to choose and takes no key.
function PlayGardenTrackOnKey(key)
end

-- The hall reports every click on one of its purchases or fittings. Its
-- door leads out: the hall is told to go to the garden, the message the
-- farmer will send when he walks out himself.
function ClickOnObject(message)
    if message:getVariables():getString("nameObject"):sub(1, 4) == "Door" then
        GUI:getLayer("Hall"):getWidget("Hall"):AcceptMessage(Message("GoToGardenRightNow"))
    end
end

function GoToGardenRightNow()
    ChangeScene("Garden", "ShowGarden")
end

-- The barn is shown under the shop: it takes up the player's state and asks
-- for its story, which the demo does not have.
function ShowHall()
    HallWidget():AcceptMessage(Message("InitHall"))
end

function StartHall()
    return Message("No Story")
end
