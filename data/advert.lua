-- The advertising banner over the barn. The hall offers it (after a story,
-- once an offer is due) by telling the banner "Show", as the barn's reward
-- button does; the banner opens its layer through AdvertFunc. The green button takes the offer: the banner
-- opens its link, the shop pays the coins and the banner closes; the red
-- one declines and closes it.
LoadResource("AdvertResources.xml")
LoadText("text/Advert.xml")

function AdvertWidget()
    return GUI:getLayer("AdvertWidget"):getWidget("AdvertWidget")
end

-- The barn's reward button offers the banner again.
function ShowAdvertBanner()
    AdvertWidget():AcceptMessage(Message("Show"))
end

-- The banner's "Show" and "Hide".
function AdvertFunc(message)
    if message:is("Show") then
        if not Screen:isLayerOnScreen("AdvertWidget") then
            Screen:pushLayer("AdvertWidget")
        end
    elseif message:is("Hide") then
        if Screen:isLayerOnScreen("AdvertWidget") then
            Screen:popLayer()
        end
    end
end

function AdvertHandler(message)
    local name = message:getPublisher()
    if message:getData() == "press" then
        if name == "Left_Arrow" or name == "Right_Arrow" then
            AdvertWidget():AcceptMessage(message)
        elseif name == "Reward" then
            AdvertWidget():AcceptMessage(Message("Reward"))
            AdvertWidget():AcceptMessage(Message("Hide"))
        elseif name == "Cancel" then
            AdvertWidget():AcceptMessage(message)
            AdvertWidget():AcceptMessage(Message("Hide"))
        end
    end
end
