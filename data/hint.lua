-- The hint windows on key H, over the main menu: one with an OK button,
-- one that a click anywhere closes and one that only a click on the
-- players' sign closes.
-- Each window says "KillMe" once it has faded out; its layer is then taken
-- off and the next one shown.
hintDemoLayers = {"TrainHintOk", "TrainHintClick", "TrainHintAura"}
hintDemoStep = 0

function ShowHintDemo()
    if hintDemoStep > 0 or Screen:getMainLayerName() ~= "MainMenu" then
        return
    end
    hintDemoStep = 1
    ShowTrainWindow(hintDemoLayers[1])
end

-- The window on top: the demo's, or one the developer's test layer or the
-- shop's first visit showed, which closes the same way.
local function TopHintWindow()
    return GUI:getLayer(Screen:getMainLayerName()):getWidget("TrainWindow")
end

function TrainHintHandler(message)
    if message:is("Train-OK", "press") or message:is("Train-Skip", "press") or message:is("SkipWithoutButton") then
        TopHintWindow():AcceptMessage(Message("Hide"))
    elseif message:is("KillMe") then
        Screen:popLayer()
        if hintDemoStep == 0 then
            return
        end
        hintDemoStep = hintDemoStep + 1
        if hintDemoLayers[hintDemoStep] then
            ShowTrainWindow(hintDemoLayers[hintDemoStep])
        else
            hintDemoStep = 0
        end
    end
end

-- The sign was clicked: the window hides itself.
function TrainHintAuraClicked(message)
    print("Hint aura clicked: " .. message:getData())
end
