-- The benchmark's scenes in the peer engine: "sprites" (10,000 32 x 32 sprites
-- of one picture in a stream sprite batch, at the places of bench/BenchScene.h
-- shifted by the frame number modulo 10) or "particles" (100 systems of 300
-- particles of 8 x 8). Runs for the given seconds (default 3) after a second of
-- warm-up and prints "frames/s=N", up to the end of the last frame's drawing.
function love.run()
    local args = love.arg.parseGameArguments(arg)
    local scene, seconds = args[1] or "sprites", tonumber(args[2]) or 3
    local g = love.graphics
    local function picture(size, disc)
        local d = love.image.newImageData(size, size)
        d:mapPixel(function(x, y)
            local dx, dy = x - 15.5, y - 15.5
            local inside = not disc or dx * dx + dy * dy <= 15.5 * 15.5
            return disc and x * 8 / 255 or 1, disc and y * 8 / 255 or 1, 1, inside and 1 or 0
        end)
        return g.newImage(d)
    end
    local draw
    if scene == "sprites" then
        local batch, frame = g.newSpriteBatch(picture(32, true), 10000, "stream"), 0
        draw = function()
            local shift = frame % 10
            frame = frame + 1
            batch:clear()
            for i = 0, 9999 do
                batch:add((i * 37) % 992 + shift, (i * 53) % 736 + shift)
            end
            g.draw(batch)
        end
    else
        local systems, dot = {}, picture(8, false)
        for i = 0, 99 do
            local ps = g.newParticleSystem(dot, 300)
            ps:setPosition(50 + (i % 10) * 100, 50 + math.floor(i / 10) * 70)
            ps:setParticleLifetime(1.5, 2.5)
            ps:setEmissionRate(150)
            ps:setSpeed(20, 80)
            ps:setSpread(2 * math.pi)
            for _ = 1, 120 do ps:update(1 / 60) end
            systems[#systems + 1] = ps
        end
        draw = function()
            for _, ps in ipairs(systems) do
                ps:update(1 / 60)
                g.draw(ps)
            end
        end
    end
    -- Reading the screen back waits for every frame drawn so far: the count
    -- starts and ends on finished frames.
    local function finish()
        g.captureScreenshot(function() end)
        g.present()
    end
    local function frame()
        love.event.pump()
        g.origin()
        g.clear(0, 0, 0, 1)
        draw()
    end
    local start = love.timer.getTime()
    while love.timer.getTime() - start < 1 do
        frame()
        g.present()
    end
    frame()
    finish()
    local frames = 1
    start = love.timer.getTime()
    while love.timer.getTime() - start < seconds do
        frame()
        g.present()
        frames = frames + 1
    end
    frame()
    finish()
    print(string.format("frames/s=%.2f", frames / (love.timer.getTime() - start)))
    return function() return 0 end
end
