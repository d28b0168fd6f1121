-- The first script: the splash screens that show while the game starts.
LoadControlTree("screens\\splash.xml")
