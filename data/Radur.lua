-- The farmer's own logic; it grows with the farmer.

-- His places in each scene, each x, y and the direction he faces there:
-- where he strolls to (at some, a bit of sweeping; his behaviours give him
-- real work later), and in the barn where he goes to look at a purchase just
-- bought and the middle, from where he admires any other. One global table,
-- where the checks of the demo's maps find every place of his.
Radur_Spots = {
    hall = {
        stroll = { {500, 75, 0}, {450, 160, 1}, {380, 100, 6, true}, {600, 175, 2, true}, {650, 135, 4} },
        look = {
            Kamin = {170, 225, 4}, Table = {290, 115, 3}, Kennel = {290, 115, 4}, Chair = {290, 115, 2},
            Coop = {450, 160, 4}, Clock = {650, 135, 5}, Lantern = {500, 75, 4},
        },
        middle = {500, 120, 4},
    },
    garden = {
        stroll = { {640, 190, 0}, {640, 290, 4}, {830, 300, 1}, {630, 92, 7, true}, {470, 90, 2, true} },
    },
}
local hallSpots = Radur_Spots.hall.stroll
local gardenSpots = Radur_Spots.garden.stroll

-- The direction as drawn (5 to 7 are 3 to 1 mirrored) and the mirror flag.
local function Drawn(arrow)
    if arrow > 4 then
        return 8 - arrow, true
    end
    return arrow, false
end

-- Walks to one of the places, then looks about there (the stay animation
-- of the direction he faces, then of the one beside it) or sweeps.
local function Stroll(spots, stay)
    local farmer = GetPers("Radur")
    if farmer == nil then
        return
    end
    local spot = spots[math.random(#spots)]
    local arrow = spot[3]
    farmer:WalkTo(spot[1], spot[2], arrow, 1.0)
    local drawn, mirror = Drawn(arrow)
    if spot[4] then
        farmer:PlayAnim("Broom_Work" .. drawn, 1.0, 4, mirror)
    else
        farmer:PlayAnim(stay .. drawn, 1.0, 2, mirror)
        local turned, turnedMirror = Drawn((arrow + 1) % 8)
        farmer:PlayAnim(stay .. turned, 1.0, 2, turnedMirror)
    end
end

-- What each of his random actions does, by the name his settings weigh.
local randomActions = {
    Stroll = function(spots, stay)
        Stroll(spots, stay)
    end,
    -- From one sweeping place to the other with the broom.
    Sweep = function(spots)
        local farmer = GetPers("Radur")
        if farmer == nil then
            return
        end
        local sweeping = {}
        for _, spot in ipairs(spots) do
            if spot[4] then
                sweeping[#sweeping + 1] = spot
            end
        end
        local from, to = sweeping[1], sweeping[2]
        if math.random(2) == 2 then
            from, to = to, from
        end
        farmer:WalkTo(from[1], from[2], from[3], 1.0)
        LP_WalkBroom(IPoint(to[1], to[2]), to[3], 0.6)
    end,
}

-- Each scene's farmer asks when he has nothing to do; the asking scene's
-- people become the current ones first. His settings' weights choose the
-- action, which comes back to Radur_RunRandomAction.
local inHall = true

-- The scene's people become the current ones, then his weights choose.
local function ChooseInScene(hall)
    if hall then
        SelectHall()
    else
        SelectGarden()
    end
    inHall = hall
    local farmer = GetPers("Radur")
    if farmer ~= nil then
        farmer:RunRandomAction(false)
    end
end

-- He greets the player once, at the barn's stay point, when the farm has
-- been taken up after the load screen.
local greeted = false
-- While his greeting holds the word in the barn the others keep quiet, so
-- that no talk window stands over his.
farmerGreeting = false

-- Where he goes to look at a purchase just bought in the barn; any other
-- purchase he admires from the middle.
local lookSpots = Radur_Spots.hall.look
local middleSpot = Radur_Spots.hall.middle
local talkedAboutPurchase = false

function Radur_Logic()
    SelectHall()
    local farmer = GetPers("Radur")
    if farmer == nil then
        return
    end
    if not greeted and gameContinued then
        greeted = true
        farmerGreeting = true
        RunLuaThread(function()
            Thread():Wait(20)
            farmerGreeting = false
        end)
        LP_RunHelloPlayer("Barn")
        return
    end
    -- A purchase to talk about comes first (Radur_TalkAfterPurchase).
    talkedAboutPurchase = false
    farmer:RunNewAction()
    if not talkedAboutPurchase then
        ChooseInScene(true)
    end
end

-- The greeting's first wait has started: he walks to his place of the stay
-- point and says hello: a newcomer is welcomed to the farm, a player
-- coming back is welcomed back.
function StartHelloPlayer(message)
    local vars = message:getVariables()
    LP_WalkTo(vars:getPoint("posRadur"), vars:getInt("arrowRadur"), 1.0)
    LP_AddTalkAction(0.0, newPlayer and "RadurHelloNew" or "RadurHello", true)
    RunIdle(2.0, vars:getInt("arrowRadur"), false)
end

-- A purchase bought in the barn: he goes to have a look and says so.
function Radur_TalkAfterPurchase(purchase)
    local farmer = GetPers("Radur")
    if farmer == nil then
        return
    end
    talkedAboutPurchase = true
    farmer:AcceptMessage(Message("DeleteLastBuyingPurchase"))
    local spot = lookSpots[purchase] or middleSpot
    LP_WalkTo(IPoint(spot[1], spot[2]), spot[3], 1.0)
    LP_AddTalkAction(0.0, "RadurNewPurchase", true)
    RunIdle(2.0, spot[3], false)
end

-- A purchase changed in its look.
function TalkAfterDesign(purchase)
    Radur_TalkAfterPurchase(purchase)
end

-- The names his own handler leaves to the scripts; the demo needs none.
function Radur_AcceptMessage(message)
end

-- The shop's choice is over, bought or not.
function Radur_IsBuy(purchase)
end

function Radur_NotBuy()
end

-- After he has been in the house.
function LP_AfterAction(action)
end

function Radur_Garden_Logic()
    ChooseInScene(false)
end

function Radur_RunRandomAction(name)
    local action = randomActions[name] or randomActions.Stroll
    if inHall then
        action(hallSpots, "Neytral")
    else
        action(gardenSpots, "Radur_InGarden_Neytral")
    end
end

function Radur_RunRandomActionMolcha(name)
    Radur_RunRandomAction(name)
end

function Radur_RunRandomActionInMainMenu()
    Radur_Logic()
end

-- While a little game is played in his scene, and in a dialog, he stays
-- where he is and waits.
function Radur_ISpy_Logic()
    local farmer = GetPers("Radur")
    if farmer ~= nil then
        farmer:Wait(2)
    end
end

function Radur_Dialog_Action()
    Radur_ISpy_Logic()
end

-- His stay in the barn when he has nothing to do; the demo draws one neutral
-- pose, so he holds it also while a line of his waits to be said.
function RadurGetNameIdleAnim(time)
    return "Neytral"
end

function RadurGetNameIdleAnimForTalk(time)
    return "Neytral"
end
