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

-- Key L: the level widget picks the player's next level name, and the
-- screen names it.
function ShowNextLevel()
    SetUpISpyFieldWidget()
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
