-- The barn's interior: the scene under the main menu and the shop, and
-- alone by key O. The hall reads its own files when its layer is made and
-- draws them in depth order.
LoadResource("HallResources.xml")

-- Key U, until the shop's own buying is in place: the hall is shown and
-- buys the first of the shop's four purchases (roof, fireplace, table,
-- chair) that is not bought yet, in its first design, as the shop would
-- tell it; once all four stand, each press gives the table its next
-- design. The purchase appears, and the player's progress keeps it.
function BuyInHallDemo()
    local hall = GUI:getLayer("Hall"):getWidget("Hall")
    local progress = gameInfo:GetGardenProgress()
    local purchase, design = 2, 0
    local bought = true
    for i = 0, 3 do
        if string.sub(progress, i + 1, i + 1) == "0" then
            purchase, bought = i, false
            break
        end
    end
    if bought then
        -- The table's look 1, 2 or 3 is design 0, 1 or 2; the next one wraps.
        design = (tonumber(string.sub(progress, 3, 3)) or 0) % 3
    end
    hall:AcceptMessage(Message("SetActivePurchase", tostring(purchase)))
    hall:AcceptMessage(Message("Buy", tostring(design)))
end
