-- Runs before the preload starts: the fonts, the texts and the load screen
-- with its own effects, which the start shows while the logic scripts load.
LoadResource("Fonts.xml")
LoadText("text/Texts.xml")
LoadResource("LoadScreenResources.xml")
LoadEffects("effects/LoadScreen.xml")
GUI:LoadLayers("layers\\LoadScreen.xml")
