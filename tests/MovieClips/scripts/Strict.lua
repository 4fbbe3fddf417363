-- Reading an undefined global raises an error from here on.
function Init()
end
function Move(obj, p)
    obj.x = 1
end
setmetatable(_G, { __index = function(t, k) error("no global " .. tostring(k)) end })
