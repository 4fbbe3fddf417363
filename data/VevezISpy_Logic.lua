-- The vevez game's logic: the controller hands it the course of a level
-- ("Init", "OnKillDialog", "OnFindItem", "OnEmptyItems", "OnKillTrainWindow"),
-- and the barn tells it the game is over.
function VevezISpyLogic(message)
    if message:is("OnEmptyItems") then
        -- Every item is done: a moment to see it, then the level is won,
        -- which plays its after-dialog.
        RunLuaThread(function()
            Thread():Wait(1.5)
            TellShop("VevezISpyWin")
        end)
    end
end

-- The game just played ends in the barn: the purchase's little game is
-- done and the shop is back, its page turned to the purchases of the new
-- garden iteration before its panels come in.
function AfterVevezISpy(message)
    print("Orchavel demo: the vevez game \"" .. message:getPublisher() .. "\" is over")
    gameInfo:setLocalInt("ShowMinigameNow", 0)
    gameInfo:Save()
    miniGameDue = false
    TellShop("UploadResourses")
end
