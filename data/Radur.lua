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

-- Each scene's farmer asks when he has nothing to do; the asking scene's
-- people become the current ones first.
function Radur_Logic()
    SelectHall()
    Stroll(hallSpots, "Neytral")
end

function Radur_Garden_Logic()
    SelectGarden()
    Stroll(gardenSpots, "Radur_InGarden_Neytral")
end

function Radur_RunRandomActionInMainMenu()
    Radur_Logic()
end
