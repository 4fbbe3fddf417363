-- The developer's test layer: key U brings it up and takes it away again.
-- In developer mode its letters are its own: the keys of KeyMap.xml that
-- change the screen wait until U has taken it away (transitions.lua, Changing).
LoadResource("TestLayerResources.xml")

leavingTestLayer = false

function TestLayerTakesKeys()
    return not leavingTestLayer and Screen:getMainLayerName() == "TestLayer" and gameInfo:getBool("DevMode")
end

function ToggleTestLayer()
    if Screen:getMainLayerName() == "TestLayer" then
        leavingTestLayer = true
        ChangeScreen("MainMenu")
        leavingTestLayer = false
    else
        ChangeScreen("TestLayer")
    end
end

function TestLayerHandler(message)
    if message:is("Layer", "Init") then
        print("Orchavel demo: the test layer; with DevMode on, w and Shift+w show the training windows, "
            .. "y reads the dialogs again, p loads the effect banks, U leaves")
    end
end
