-- Linda's own logic: her day in the garden and in the barn.

-- Her places in each scene: where she strolls to, each x, y and the
-- direction she faces there, and where she goes in at the end of her round.
-- One global table, where the checks of the demo's maps find every place of
-- hers.
Linda_Spots = {
    hall = { stroll = { {240, 150, 0}, {510, 170, 1}, {350, 140, 7}, {30, 235, 2} }, door = {535, 225} },
    garden = { stroll = { {780, 300, 0}, {985, 160, 1}, {30, 160, 7}, {680, 315, 2} }, door = {120, 305} },
}
local hallSpots = Linda_Spots.hall.stroll
local gardenSpots = Linda_Spots.garden.stroll
local hallDoor = Linda_Spots.hall.door
local gardenDoor = Linda_Spots.garden.door

-- What she says now and then while she stands.
local lines = {"Linda_Line1", "Linda_Line2", "Linda_Line3", "Linda_Line4"}

-- Strolls before she goes in; she is back on the next day (the next start).
local strollsInADay = 8
local strolls = 0

-- Walks to one of the places and stands there a while, saying one of her
-- lines every other time; at the end of her round she walks to the door
-- and is no longer about.
local function Stroll(spots, door)
    local linda = GetPers("Linda")
    if linda == nil then
        return
    end
    strolls = strolls + 1
    if strolls > strollsInADay then
        strolls = 0
        Linda_WalkTo(IPoint(door[1], door[2]), 0, 1.0)
        linda:AddEndMessageToLastAction(Message("NotActiveLinda"))
        return
    end
    local spot = spots[math.random(#spots)]
    Linda_WalkTo(IPoint(spot[1], spot[2]), spot[3], 1.0)
    linda:Wait(4)
    -- She keeps quiet while the farmer greets the player or talks, so that
    -- her window never stands over his.
    local farmer = GetPers("Radur")
    local farmerTalks = farmerGreeting or (farmer ~= nil and farmer:IsTalk())
    if strolls % 2 == 1 and not farmerTalks then
        Linda_AddTalkAction(0.5, lines[math.random(#lines)], false)
    end
end

-- Each scene's Linda asks when she has nothing to do; the asking scene's
-- people become the current ones first.
function Linda_Logic()
    SelectHall()
    Stroll(hallSpots, hallDoor)
end

function Linda_Garden_Logic()
    SelectGarden()
    Stroll(gardenSpots, gardenDoor)
end

function Linda_RunRandomActionInMainMenu()
    Linda_Logic()
end

-- In a hidden-object level or a dialog she only waits.
function Linda_ISpy_Logic()
    local linda = GetPers("Linda")
    if linda ~= nil then
        linda:Wait(2)
    end
end

function Linda_Dialog_Action()
    Linda_ISpy_Logic()
end

-- Her stay: now and then she sets her glasses right.
function LindaGetNameIdleAnim(time)
    if math.random(4) == 1 then
        return "Linda_Ochki"
    end
    return "Linda_Stand"
end

-- Every message her own handler does not take comes here first; the demo
-- has nothing more for her to do with them.
function Linda_AcceptMessage(message)
end
