-- The demo clip's own script, run in the clip's Lua state: the chick hops
-- four times on its way across the yard and leans into each jump.
hops = 4

function Init()
    print("Orchavel demo: the chick clip's script is ready")
end

function Hop(obj, progress)
    local phase = progress * hops * math.pi
    obj.y = math.abs(math.sin(phase)) * 40
    obj.angle = math.cos(phase) * 6
end
