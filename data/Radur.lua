-- The farmer's own logic; it grows with the farmer.

-- Places he strolls to in each scene: x, y, the direction he faces there
-- and, at some, a bit of sweeping; his behaviours give him real work later.
local hallSpots = {
    {520, 70, 0}, {470, 230, 1}, {660, 200, 7, true}, {380, 220, 2, true}, {560, 280, 4},
}
local gardenSpots = {
    {540, 180, 0}, {500, 280, 4}, {380, 140, 1}, {640, 140, 7, true}, {420, 220, 2, true},
}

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

function Radur_Logic()
    ChooseInScene(true)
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

-- His stay in the barn when he has nothing to do; the demo draws one neutral
-- pose, so he holds it also while a line of his waits to be said.
function RadurGetNameIdleAnim(time)
    return "Neytral"
end

function RadurGetNameIdleAnimForTalk(time)
    return "Neytral"
end
