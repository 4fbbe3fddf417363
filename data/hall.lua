-- The barn's interior: the scene under the main menu and the shop, and
-- alone by key O. The hall reads its own files when its layer is made and
-- draws them in depth order.
LoadResource("HallResources.xml")

-- The hall reports every click on one of its purchases or fittings. Its
-- door leads out: the hall is told to go to the garden, the message the
-- farmer will send when he walks out himself.
function ClickOnObject(message)
    if message:getVariables():getString("nameObject"):sub(1, 4) == "Door" then
        GUI:getLayer("Hall"):getWidget("Hall"):AcceptMessage(Message("GoToGardenRightNow"))
    end
end

function GoToGardenRightNow()
    ChangeScene("Garden", "ShowGarden")
end
