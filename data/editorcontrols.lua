-- The editors' developer layer: the commands of its buttons reach here.
function EditorControlsHandler(message)
    if message:is("Command") then
        print("Orchavel demo: editor command " .. message:getData())
    end
end
