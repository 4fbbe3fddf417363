-- Runs before the preload starts: the fonts, the texts and the load screen,
-- which the start shows while the logic scripts load.
LoadResource("Fonts.xml")
LoadText("text/Texts.xml")
LoadResource("LoadScreenResources.xml")
GUI:LoadLayers("layers\\LoadScreen.xml")
