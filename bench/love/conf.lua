-- The peer scenes' window: the engine benchmark's 1024 x 768, no vertical
-- sync, no sound.
function love.conf(t)
    t.window.width, t.window.height, t.window.vsync = 1024, 768, 0
    t.modules.audio, t.modules.sound = false, false
end
