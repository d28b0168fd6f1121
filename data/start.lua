-- The main script: the game's resources and its first screen.

-- What the engine tells the game: in screensaver mode, the first key ends the screensaver.
function GameFunc(message)
  if message == "Screen saver done" then
    CloseApplication()
  end
end

-- Screens change through posted messages ("post:lua:ShowScreen"), so that a tree is never replaced
-- while its own input or update runs: the message arrives when the control tree's entry ends.
function ShowScreen(name)
  LoadControlTree("screens\\" .. name .. ".xml")
end

-- The collection screen's creation names the flag it defined: the log shows what the player's variables hold.
function CollectionShown(variableName)
  WriteToLog("Collection screen: " .. variableName .. " = " .. PermanentStorage.GetLocalString(variableName))
end

-- Each start counts as one more visit of the player's; the first screen greets him with the count.
PermanentStorage.SetLocalInt("visits", PermanentStorage.GetLocalIntOrDef("visits", 0) + 1)

LoadResource("resources\\resources.xml")
-- The particle systems first: the effects name them.
LoadParticles("particles.xml")
LoadEffects("effects.xml")
LoadEffects("effectsInPlace.xml")
-- The first screen: a greeting, a picture to drag about over the water, and a link to the collection.
SendMessage("post:lua:ShowScreen", "first")

-- The settings screen's volume text shows a whole per cent of the slider's stored rate.
function ShowMusicVolume(variableName)
  PermanentStorage.SetLocalInt(variableName .. " percent",
                               math.floor(PermanentStorage.GetLocalFloat(variableName) * 100 + 0.5))
end
