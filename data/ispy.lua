-- The hidden-object level screen: its texts, and the handler of the layer
-- "ISpyField". The first time the layer is set up the level widget reads
-- its settings and the level list ("FirstStartLayer").
LoadText("text/ISpy.xml")

iSpyFieldSetUp = false

function ISpyFieldWidget()
    return GUI:getLayer("ISpyField"):getWidget("ISpyField")
end

function SetUpISpyFieldWidget()
    if not iSpyFieldSetUp then
        iSpyFieldSetUp = true
        ISpyFieldWidget():AcceptMessage(Message("FirstStartLayer"))
    end
end

-- The results screen shows the figures the level widget handed it.
function ShowLevelResults()
    GUI:getLayer("ISpyStatistic"):getWidget("Statistic"):AcceptMessage(Message("show"))
end

-- Messages queued for the screen on top: the level widget asks for its
-- results screen and, after a collector level, to go back; everything else
-- is the widget's.
function ISpyFieldHandler(message)
    if message:getPublisher() == "Layer" then
        if message:is("Layer", "Init") then
            SetUpISpyFieldWidget()
        end
        return
    end
    if message:is("Show statistic") then
        ChangeScreen("ISpyStatistic", "ShowLevelResults")
    elseif message:is("ISpyMenu", "press") then
        -- The menu button opens the in-game menu (ingamemenu.lua); the level
        -- hears of the press as before.
        ShowInGameMenu()
        ISpyFieldWidget():AcceptMessage(message)
    elseif message:is("PushLayerEditGroup") then
        -- The board's developer editors (editors.lua).
        Screen:pushLayer("EditGroup")
    elseif message:is("PushCombobox") then
        Screen:pushLayer("Combobox1")
    elseif message:is("PushLayerLocalization") then
        -- The board editor's F7 (localization.lua).
        ShowLocalizationEditor()
    elseif message:is("end level") then
        -- The collector's level goes back without results, to the main menu
        -- as after a level's results.
        ToMainMenu()
    else
        ISpyFieldWidget():AcceptMessage(message)
    end
end

-- The customers each bonus level of the collector's extras page serves
-- (Premium/BonusLevels_Settings.xml names the levels, by the ids of the
-- level list, whose "count" they are). While a bonus level is prepared the
-- player's level name is its level id, which no name of the farm's order
-- of levels is.
bonusLevelCustomers = { Kitchen1_1 = 6, FirePlace2 = 7 }

-- The tuning of a hidden-object level, by the player's level number counted
-- over the whole game: the complexity window of the items asked for, how
-- many hint items and coins stay on the board, how many customers come and
-- how many of them ask for groups, pairs and items of several names, and
-- what they pay. A bonus level of the collector's extras page is played
-- outside the farm's progress and serves the customers of its own.
function GetISpyParameters(levelNumber)
    local customers = 5
    if levelNumber >= 5 then
        customers = 6
    end
    local bonus = bonusLevelCustomers[gameInfo:getLocalString("LevelName", "")]
    if bonus then
        customers = bonus
    end
    return {
        complexMin = 0.2, complexMax = 0.8,
        countPhotoHint = 1, countMagnetHint = 1, countCoins = 1,
        customerAtLevel = customers, groupCustomer = 1, accCount = 1, interestingCount = 1,
        Money_Base = 20, Money_1_Heart = 5, Money_2_Heart = 10, Money_3_Heart = 15,
        Money_Base_Excess = 5, Money_Collector = 200, Money_Hint = 10, Money_Field_Coin = 5,
        Time_1_Heart = 20, Time_2_Heart = 14, Time_3_Heart = 8,
        Relax_Time_1_Heart = 40, Relax_Time_2_Heart = 28, Relax_Time_3_Heart = 16,
    }
end
