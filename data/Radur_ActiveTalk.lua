-- What the farmer says when the player clicks him; it grows with the farmer.

local clickLines = {"Radur_Click1", "Radur_Click2", "Radur_Click3", "Radur_Click4"}

-- A click on him while he says nothing gets one of his lines.
function RadurOnClick(message)
    local farmer = GetPers("Radur")
    if farmer == nil or farmer:IsTalk() then
        return
    end
    farmer:AddTalkText(clickLines[math.random(#clickLines)])
end
