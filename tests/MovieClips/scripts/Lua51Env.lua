-- Written for Lua 5.1: an object function given an environment of its own.
function Init()
end
local own = setmetatable({}, { __index = _G })
function Move(obj, p)
    obj.x = 1
    seen = "in its own environment"
end
setfenv(Move, own)
sameEnvironment = getfenv(Move) == own
function SeenThere()
    return own.seen
end
