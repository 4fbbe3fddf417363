-- The hidden-object level screen: its texts, and the handler of the layer
-- "ISpyField". The first time the layer is set up the level widget reads
-- its settings and the level list ("FirstStartLayer"); every other message
-- sent to the layer goes on to the widget.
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

-- Once the level screen lies under the intro (key L, ispyintro.lua): the
-- level widget picks the player's next level name, and the screen names it.
-- Until levels start from the shop, this also puts the pantry on the
-- board: its customers come to the desk, a click on an item they ask for
-- finds it, and quick clicks that find nothing block the mouse for a while.
function ShowNextLevel()
    SetUpISpyFieldWidget()
    ISpyFieldWidget():AcceptMessage(Message("LoadLevel", "Kitchen_2"))
    ISpyFieldWidget():AcceptMessage(Message("SetNextLevelName"))
    local name = gameInfo:getLocalString("LevelName", "")
    local text = "ISpy_NoLevel"
    if name ~= "" then
        text = "ISpyLevel_" .. name
    end
    GUI:getLayer("ISpyField"):getWidget("NextLevel"):AcceptMessage(Message("SetText", text))
end

function ISpyFieldHandler(message)
    if message:getPublisher() == "Layer" then
        if message:is("Layer", "Init") then
            SetUpISpyFieldWidget()
        end
        return
    end
    ISpyFieldWidget():AcceptMessage(message)
end

-- The tuning of a hidden-object level, by the player's level number counted
-- over the whole game: the complexity window of the items asked for, how
-- many hint items and coins stay on the board, how many customers come and
-- how many of them ask for groups, pairs and items of several names, and
-- what they pay.
function GetISpyParameters(levelNumber)
    local customers = 5
    if levelNumber >= 5 then
        customers = 6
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
