-- The conversation on key D: two speakers, each in a dialog window of a
-- layer of its own over the farmyard. The script tells the speaking window
-- its text ("SetParam") and the one giving way "SetNoActive"; Space, Enter
-- or a click beside the bubble come back as ("Train-OK", "press").
LoadResource("DialogResources.xml")

dialogDemoPhrases = {
    {"DialogLeft", "Dlg_Demo_1"},
    {"DialogRight", "Dlg_Demo_2"},
    {"DialogLeft", "Dlg_Demo_3"},
    {"DialogRight", "Dlg_Demo_4"},
}
dialogDemoStep = 0

function DialogDemoWindow(layer)
    return GUI:getLayer(layer):getWidget("DialogWindow")
end

function DialogDemoNext()
    local before = dialogDemoPhrases[dialogDemoStep]
    if before then
        DialogDemoWindow(before[1]):AcceptMessage(Message("SetNoActive"))
    end
    dialogDemoStep = dialogDemoStep + 1
    local phrase = dialogDemoPhrases[dialogDemoStep]
    if not phrase then
        -- Both pop away while still shown, so the next round starts hidden.
        DialogDemoWindow("DialogLeft"):AcceptMessage(Message("Hide"))
        DialogDemoWindow("DialogRight"):AcceptMessage(Message("Hide"))
        RunLuaThread(function()
            Thread():Wait(1.2)
            ChangeScreen("MainMenu")
        end)
        return
    end
    local param = Message("SetParam")
    param:getVariables():setString("speach", phrase[2])
    param:getVariables():setString("text", phrase[2])
    param:getVariables():setFloat("timeSpeak", 2)
    DialogDemoWindow(phrase[1]):AcceptMessage(param)
end

-- After the yard has faded in: both speakers' layers on top, the first phrase.
function DialogDemoShown()
    Screen:pushLayer("DialogLeft")
    Screen:pushLayer("DialogRight")
    DialogDemoNext()
end

function StartDialogDemo()
    dialogDemoStep = 0
    ChangeScreen("DialogYard", "DialogDemoShown")
end

function DialogDemoHandler(message)
    if message:is("Train-OK", "press") and dialogDemoStep > 0 and dialogDemoStep <= #dialogDemoPhrases then
        DialogDemoNext()
    end
end
