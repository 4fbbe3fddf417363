-- The results screen of a won hidden-object level. The board sends it the
-- level's figures and "show"; its "Continue" button closes it, and the
-- level's money waits in the player's "MoneyInLevel" for the farm screen.
-- A level played through (key L) ends here with its own figures; key R
-- shows it with the figures of a sample level. Until the farm screen is in
-- the game, "Continue" goes back to the main menu.
LoadResource("StatisticResources.xml")
LoadText("text/Statistic.xml")

statisticStarted = false

function StatisticScreen()
    return GUI:getLayer("ISpyStatistic"):getWidget("Statistic")
end

-- What the board hands over when a level is won: the money of the served
-- customers, of the coins found and of the hints kept.
function ShowDemoResults()
    local results = StatisticScreen()
    results:AcceptMessage(Message("start level"))
    local finish = Message("FinishLevel")
    finish:getVariables():setInt("money", 240)
    finish:getVariables():setInt("coin", 60)
    finish:getVariables():setInt("hint", 45)
    results:AcceptMessage(finish)
    results:AcceptMessage(Message("show"))
end

function StatisticHandler(message)
    if message:is("Layer", "Init") then
        -- The chicken's moves and the description are read once, when the
        -- screen first comes up.
        if not statisticStarted then
            statisticStarted = true
            StatisticScreen():AcceptMessage(Message("FirstStartLayer"))
        end
    elseif message:is("Continue", "press") or message:is("Hide statistic") then
        StatisticScreen():AcceptMessage(Message("Hide"))
    elseif message:is("Stat_Left_Arrow", "press") then
        StatisticScreen():AcceptMessage(Message("Left_Arrow_Press"))
    elseif message:is("Stat_Right_Arrow", "press") then
        StatisticScreen():AcceptMessage(Message("Right_Arrow_Press"))
    elseif message:is("End statistic") and bonusLevelPlaying then
        EndBonusLevel()
    elseif message:is("End statistic") then
        print("Orchavel demo: the level's money waits for the farm screen: " ..
              gameInfo:getLocalInt("MoneyInLevel", 0))
        -- The main menu over the barn; the way into the shop adds the money.
        ToMainMenu()
    end
end
