-- Moves each object by (10, -4) on its first call only, and notes the order
-- of the calls, the ids and the progress the clip handed over.
calls = {}
order = ""
function Init()
    initialised = true
end
function Move(obj, p)
    calls[obj.id] = (calls[obj.id] or 0) + 1
    if calls[obj.id] == 1 then
        obj.x = 10
        obj.y = -4
        obj.angle = 5
    end
    order = order .. obj.id .. ","
    lastProgress = p
end
function Broken(obj, p)
    brokenCalls = (brokenCalls or 0) + 1
    error("broken on purpose")
end
function Zoom(obj, p)
    obj.xZoom = 2
    obj.yZoom = 3
end
function Rename(obj, p)
    obj.id = "other"
end
