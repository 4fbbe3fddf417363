-- Records every call the widget and its player make, so the tests can read
-- their order back.
calls = {}
failDo = false

function AnimationInit()
    if failInit then
        error("AnimationInit failed on purpose")
    end
    table.insert(calls, "Init")
end

function AnimationReset()
    if failReset then
        error("AnimationReset failed on purpose")
    end
    table.insert(calls, "Reset")
end

function AnimationDo(dt)
    if failDo then
        error("AnimationDo failed on purpose")
    end
    table.insert(calls, "Do " .. dt)
    Cut.Back.Sky.x = Cut.Back.Sky.x + dt
end
