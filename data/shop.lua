-- Key S: the garden with the shop over it. The shop lies over the hall once
-- the hall exists; over the garden it shows its frame, panels and counter.
function ShowShop()
    ShowGarden()
    if not Screen:isLayerOnScreen("Shop") then
        Screen:pushLayer("Shop")
    end
end
