-- The demo's cut-scene: one day on the farm in three scenes of six seconds,
-- played over and over. "Farm" is the global of the cut-scene's layer set.
local sceneLength = 6
local time = 0

function AnimationInit()
    SetSpeed(4)
    Farm.Land.Field.color = Color(90, 160, 70, 255)
end

function AnimationReset()
    time = 0
    local smoke = Farm.Land.Smoke
    smoke.x, smoke.y = 400, 120
    smoke:Do("Reset")
    local mill = Farm.Land.Mill
    mill.x, mill.y, mill.scale = 400, 110, 1.2
    local star = Farm.Air.Star
    star.x, star.y, star.isVisible = 120, 280, false
    Farm.Air.Sparkle.x, Farm.Air.Sparkle.y = 120, 280
    Farm.Air.Sparkle.isVisible = false
end

function AnimationDo(dt)
    time = time + dt
    if time >= 3 * sceneLength then
        time = time - 3 * sceneLength
        Farm.Air.Sparkle:Do("Reset")
    end
    local scene = math.floor(time / sceneLength) + 1
    local inScene = time - (scene - 1) * sceneLength
    -- The caption is centred on the plate that hangs under the picture's
    -- board (x 150 to 650), so the longest one keeps clear of its edges.
    SetIdTextScene(scene, 400, 334)
    -- Each caption fades in over its scene's first second and out over its last.
    SetAlpha(math.floor(255 * math.max(0, math.min(1, inScene, sceneLength - inScene))))

    local day = time / (3 * sceneLength)
    local sun = Farm.Sky.Sun
    sun.x = 60 + 380 * day
    sun.y = 110 + 190 * math.sin(day * math.pi)
    -- Dusk darkens the sky in the last scene.
    local light = scene == 3 and math.floor(255 - 120 * inScene / sceneLength) or 255
    Farm.Sky.Backdrop.color = Color(light, light, light, 255)

    local bird = Farm.Air.Bird
    -- The bird crosses the window once a scene, in daylight.
    bird.x = -40 + 580 * inScene / sceneLength
    bird.y = 240 + 20 * math.sin(time * 3)
    bird.isVisible = scene < 3

    Farm.Air.Star.isVisible = scene == 3
    Farm.Air.Sparkle.isVisible = scene == 3
end
