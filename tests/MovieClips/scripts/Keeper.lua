-- Keeps the object it is handed and writes to it again after the clip has
-- been loaded anew (and its objects replaced).
function Init()
    if kept ~= nil then
        kept.x = 99
        keptId = kept.id
    end
end
function Keep(obj, p)
    kept = obj
end
