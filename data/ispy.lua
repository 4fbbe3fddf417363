-- The hidden-object level screen: its texts, and the handler of the layer
-- "ISpyField". The first time the layer is set up the level widget reads
-- its settings and the level list ("FirstStartLayer"); every other message
-- sent to the layer goes on to the widget.
LoadText("text/ISpy.xml")

iSpyFieldSetUp = false

function ISpyFieldHandler(message)
    local field = GUI:getLayer("ISpyField"):getWidget("ISpyField")
    if message:getPublisher() == "Layer" then
        if message:is("Layer", "Init") and not iSpyFieldSetUp then
            iSpyFieldSetUp = true
            field:AcceptMessage(Message("FirstStartLayer"))
        end
        return
    end
    field:AcceptMessage(message)
end
