-- Tom's own logic; it grows with Tom.

-- His places, each x, y and the direction he faces there: where he strolls
-- in the barn, near the farmer, looking around; where he runs to and
-- sneaks up on in the garden (his falls and the hen chase have their places
-- in his settings). One global table, where the checks of the demo's maps
-- find every place of his.
Tom_Spots = {
    hall = { {550, 130, 7}, {400, 160, 1}, {150, 180, 1}, {100, 215, 2} },
    garden = { run = {275, 215, 1}, sneak = {200, 255, 2}, runFar = {560, 60, 7} },
}
local hallSpots = Tom_Spots.hall

local function RunTo(spot)
    Tom_RunTo(IPoint(spot[1], spot[2]), spot[3], 1.0)
end

-- In the garden he runs about, sneaks up on a spot, trips at his fall
-- places and chases the hens once the coop has them; each turn takes the
-- next of these.
local gardenTurn = 0
local gardenTurns = {
    function(tom) RunTo(Tom_Spots.garden.run) end,
    function(tom)
        local spot = Tom_Spots.garden.sneak
        Tom_RunChickenTo(IPoint(spot[1], spot[2]), spot[3], 1.0)
    end,
    function(tom) Tom_RunFall("Grass", 1) end,
    function(tom) RunTo(Tom_Spots.garden.runFar) end,
    function(tom) Tom_RunFall("Path", 3) end,
    function(tom) Tom_RunCatchChicken("Coop") end,
    function(tom) Tom_RunRandomWalking(1, "") end,
}

local function Drawn(arrow)
    if arrow > 4 then
        return 8 - arrow, true
    end
    return arrow, false
end

function Tom_Logic()
    SelectHall()
    local tom = GetPers("Tom")
    if tom == nil then
        return
    end
    local spot = hallSpots[math.random(#hallSpots)]
    tom:WalkTo(spot[1], spot[2], spot[3], 1.0)
    local drawn, mirror = Drawn(spot[3])
    Tom_PlayAnim("Tom_Neytral" .. drawn, 1.0, 3, mirror)
end

function Tom_Garden_Logic()
    SelectGarden()
    local tom = GetPers("Tom")
    if tom == nil then
        return
    end
    gardenTurn = gardenTurn % #gardenTurns + 1
    gardenTurns[gardenTurn](tom)
    Tom_PlayAnim("Tom_InGarden_Neytral1", 1.0, 2, false)
end

function Tom_RunRandomActionInMainMenu()
    Tom_Logic()
end

-- While a little game is played in his scene, and in a dialog, he stays
-- where he is and waits.
function Tom_ISpy_Logic()
    local tom = GetPers("Tom")
    if tom ~= nil then
        tom:Wait(2)
    end
end

function Tom_Dialog_Action()
    Tom_ISpy_Logic()
end

-- His idle after a stay animation in the barn, talking or not.
function TomGetNameIdleAnim(value)
    return "Tom_Neytral"
end

function TomGetNameIdleAnimForTalk(value)
    return "Tom_Neytral"
end

-- The shop's choice is over, bought or not; and a random action asked for
-- by the garden's sprinkler or a seat.
function Tom_IsBuy(purchase)
end

function Tom_NotBuy()
end

function Tom_RunRandomAction(action)
end

-- The names his own handler leaves to the scripts; the demo needs none.
function Tom_AcceptMessage(message)
end

-- A click on him: he hops on the spot.
function TomOnClick(message)
    Tom_PlayAnim("Tom_Neytral0", 2.0, 1, false)
end
