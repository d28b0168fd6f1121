-- The main script: the game's resources and its first screen.

-- What the engine tells the game: in screensaver mode, the first key ends the screensaver.
function GameFunc(message)
  if message == "Screen saver done" then
    CloseApplication()
  elseif message == "Start intro" then
    StartIntro()
  end
end

-- Screens change through posted messages ("post:lua:ShowScreen"), so that a tree is never replaced
-- while its own input or update runs: the message arrives when the control tree's entry ends.
function ShowScreen(name)
  LoadControlTree("screens\\" .. name .. ".xml")
end

-- A sample screen's button shows the named template once more in the screen's list "sample notes".
function ShowNote(templateName)
  SendMessage("sample notes", "template " .. templateName)
  SendMessage("sample notes", "create top instance")
end

-- The collection screen's creation names the flag it defined: the log shows what the player's variables hold.
function CollectionShown(variableName)
  WriteToLog("Collection screen: " .. variableName .. " = " .. PermanentStorage.GetLocalString(variableName))
end

-- The first screen's tide ticker: a reminder calls Tick every quarter second, and each call adds a
-- line to the screen's list and arms the reminder again. Eight places are reused in turn: once they
-- are all taken, the oldest line gives way to the new one in its place.
local TICKER_PLACES = 8
local tickerLines = 0

local function ArmTicker()
  SendMessage("ticker reminder", "set delay 0.25")
  SendMessage("ticker reminder", "set message tide")
  SendMessage("ticker reminder", "report to lua:Tick")
end

function StartTicker(screenName)
  tickerLines = 0
  ArmTicker()
end

function Tick(message)
  local place = tickerLines % TICKER_PLACES
  if tickerLines >= TICKER_PLACES then
    SendMessage("ticker list", "erase bottom child")
  end
  tickerLines = tickerLines + 1
  SendMessage("ticker list", "template ticker_line")
  SendMessage("ticker list", "defineText [y] " .. (440 - place * 24))
  SendMessage("ticker list", "defineText [text] Wave " .. tickerLines .. " of the " .. message)
  SendMessage("ticker list", "create top instance")
  ArmTicker()
end

-- The moving panels' screen. While it shows, its block travels round three places: each arrival sends
-- the next move. When the screen goes, a move cut short still reports its arrival, which then starts
-- nothing and writes nothing.
local MOTION_ROUTE = { left = "top", top = "right", right = "left" }
local motionShowing = false

local function MoveWithReport(receiver, place, reportTo)
  SendMessage(receiver, "report arrival to " .. reportTo)
  SendMessage(receiver, "set arrival message " .. place)
  SendMessage(receiver, "move to " .. place)
end

function MotionShown(screenName)
  motionShowing = true
  MotionPanel("in")
  MotionTravel("left")
end

function MotionGone(screenName)
  motionShowing = false
end

-- A new move of the panel first reports the move it cuts short.
function MotionPanel(place)
  MoveWithReport("motion panel", place, "lua:MotionPanelArrived")
end

function MotionPanelArrived(place)
  if motionShowing then
    WriteToLog("Moving panel arrived: " .. place)
  end
end

function MotionTravel(place)
  if motionShowing then
    MoveWithReport("motion traveller", MOTION_ROUTE[place], "lua:MotionTravel")
  end
end

-- Space lays a darkening veil over the screen; once black, it opens the next screen.
function MotionDarken(screenName)
  SendMessage("motion veil", "template motion_veil")
  SendMessage("motion veil", "create top instance")
end

-- The per-player variables that the game's classes require to exist, made with their first values
-- for a player who lacks them: the player found at start-up, and each new player before the intro.
local function DefineLocal(name, setter, value)
  if not PermanentStorage.IsLocalNameDefined(name) then
    setter(name, value)
  end
end

function DefinePlayerVariables()
  DefineLocal("Money", PermanentStorage.SetLocalInt, 0)
  DefineLocal("Want tutorial", PermanentStorage.SetLocalBool, true)
  DefineLocal("inLove", PermanentStorage.SetLocalBool, false)
  DefineLocal("Current Tank", PermanentStorage.SetLocalString, "1")
  for tank = 1, 3 do
    DefineLocal(tank .. " Cup", PermanentStorage.SetLocalString, "None")
  end
  DefineLocal("LevelNumber", PermanentStorage.SetLocalInt, 1)
  DefineLocal("Lap Number", PermanentStorage.SetLocalInt, 0)
end
DefinePlayerVariables()

-- The aquarium's news (a cup won, an indicator full for the first time) go to the log.
function AquariumNews(text)
  WriteToLog("Aquarium: " .. text)
end

-- The aquarium screen loads its pictures the first time it opens.
local tankResourcesLoaded = false

function ShowAquarium(name)
  if not tankResourcesLoaded then
    LoadResource("resources\\tank.xml")
    LoadResource("resources\\shop.xml")
    LoadResource("resources\\aquarium.xml")
    LoadResource("resources\\economy.xml")
    LoadResource("resources\\comfort_flow.xml")
    LoadEffects("fishEffects.xml")
    tankResourcesLoaded = true
  end
  -- A player's first visit finds a few sample fish diving in; later visits find the tank as he left it.
  local firstVisit = not PermanentStorage.IsLocalNameDefined("1 Aquarium bottom")
  ShowScreen(name)
  if firstVisit then
    for _, kind in ipairs({"goldfish", "goldfish", "zebrafish", "hippocampus"}) do
      SendMessage("1 Aquarium bottom", "add " .. kind)
    end
  end
end

-- Two screens that share receiver names cannot stand at once: a blank screen comes between them, and
-- its reminder has show build the next one in its first update, when the screen that went (and saved
-- what it held) is released.
local function ShowThroughBlank(name, show)
  LoadControlTree("screens\\parts\\blank.xml")
  SendMessage("screen switch", "set delay 0.001")
  SendMessage("screen switch", "set message " .. name)
  SendMessage("screen switch", "report to lua:" .. show)
end

-- The aquarium and the shop hold the same tank.
function ShowOtherTankScreen(name)
  ShowThroughBlank(name, "ShowAquarium")
end

-- The shop screen shows the tank with a panel of plants and fish to buy; its pictures load with the tank's,
-- since the plants stand in the tank on both screens.
function ShowShop(name)
  ShowOtherTankScreen(name)
end

-- Each start counts as one more visit of the player's; the first screen greets him with the count.
PermanentStorage.SetLocalInt("visits", PermanentStorage.GetLocalIntOrDef("visits", 0) + 1)

-- The load screen first: its bar, measured against the last start-up, grows while the main list loads.
LoadResource("resources\\startup.xml")
LoadControlTree("screens\\loading.xml")
LoadResource("resources\\resources.xml")
LoadResource("resources\\match3.xml")
LoadResource("resources\\scenery.xml")
LoadResource("resources\\opening_decor.xml")
LoadResource("resources\\match3_timer.xml")
LoadResource("resources\\logo.xml")
LoadResource("resources\\match3_effects.xml")
LoadResource("resources\\match3_hints.xml")
LoadResource("resources\\match3_frame.xml")
LoadResource("resources\\match3_input.xml")
LoadResource("resources\\match3_flow.xml")
-- The particle systems first: the effects name them.
LoadParticles("particles.xml")
LoadEffects("effects.xml")
LoadEffects("effectsInPlace.xml")
LoadEffects("openingDecorEffects.xml")
LoadEffects("comfortFlowEffects.xml")
LoadParticles("timerParticles.xml")
LoadEffects("timerEffects.xml")
LoadParticles("match3Particles.xml")
LoadEffects("match3Effects.xml")
LoadParticles("statisticParticles.xml")
LoadEffects("statisticEffects.xml")
-- The first screen: a greeting, a picture to drag about over the water, and a link to the collection.
SendMessage("post:lua:ShowScreen", "first")

-- The settings screen's volume text shows a whole per cent of the slider's stored rate.
function ShowMusicVolume(variableName)
  PermanentStorage.SetLocalInt(variableName .. " percent",
                               math.floor(PermanentStorage.GetLocalFloat(variableName) * 100 + 0.5))
end

-- The progress bars screen: its buttons act on the bar "sample bar" of the player's "sample progress"
-- and on the picture "sample picture"; what they have switched on is known here while the screen lives.
local PROGRESS_VARIABLE = "sample progress"
local progressHinted = false
local progressFrozen = false
local samplePictureShown = true

function ProgressScreenShown(screenName)
  progressHinted = false
  progressFrozen = false
  samplePictureShown = true
end

local function ProgressValue()
  return PermanentStorage.GetLocalFloatOrDef(PROGRESS_VARIABLE, 0.0)
end

-- The bar reads "digits.digits".
local function ProgressText(value)
  return string.format("%.3f", value)
end

-- Adds a tenth up to a full bar; a full bar starts again from empty.
function AddProgress(step)
  local value = ProgressValue()
  if value >= 0.999 then
    value = 0.0
  else
    value = math.min(value + tonumber(step), 1.0)
  end
  PermanentStorage.SetLocalFloat(PROGRESS_VARIABLE, value)
end

-- The hint shows three tenths more than the bar holds when it is switched on.
function ToggleProgressHint(message)
  progressHinted = not progressHinted
  if progressHinted then
    SendMessage("sample bar", "hint value " .. ProgressText(math.min(ProgressValue() + 0.3, 1.0)))
  else
    SendMessage("sample bar", "no hint")
  end
end

function ToggleProgressFreeze(message)
  progressFrozen = not progressFrozen
  if progressFrozen then
    SendMessage("sample bar", "freeze " .. ProgressText(ProgressValue()))
  else
    SendMessage("sample bar", "unfreeze")
  end
end

function ToggleSamplePicture(message)
  samplePictureShown = not samplePictureShown
  SendMessage("sample picture", samplePictureShown and "show" or "hide")
end
-- The lists screen's names. Five are windows-1251 Cyrillic, written here byte by byte (Anna, Vera,
-- Ivan, Olga, Pavel), each followed by its Latin spelling, which is all the sample font can draw. The
-- list box orders its values by their bytes, so they come after every Latin name.
local LIST_NAMES = {
  "Adam", "Bella", "\192\237\237\224 (Anna)", "Boris", "Carla", "Dmitri", "Edgar", "Elena",
  "\194\229\240\224 (Vera)", "Felix", "Greta", "Hugo", "Irene", "\200\226\224\237 (Ivan)", "Jonas",
  "Karin", "Leon", "Marta", "Nadia", "\206\235\252\227\224 (Olga)", "Oscar", "Paula",
  "\207\224\226\229\235 (Pavel)", "Quentin", "Rosa", "Stefan", "Tamara", "Ulrich", "Viktor", "Yara",
}

function FillNames(listboxName)
  SendMessage(listboxName, "clear")
  for _, name in ipairs(LIST_NAMES) do
    SendMessage(listboxName, "add normal " .. name)
  end
  SendMessage(listboxName, "set active " .. LIST_NAMES[1])
end

-- A double-click on a name writes the chosen one to the log.
function NameChosen(listboxName)
  WriteToLog("Lists screen: " .. SendMessageReply(listboxName, "get active") .. " chosen")
end

-- "Other player" on the lists screen: from any player to the named guest (made on first use), and from
-- the guest back to the player who left.
local playerBeforeGuest = nil

function SwitchPlayer(guest)
  local active = PermanentStorage.GetActivePlayerName()
  if active == guest and playerBeforeGuest ~= nil then
    PermanentStorage.SetActivePlayer(playerBeforeGuest)
  elseif active ~= guest then
    playerBeforeGuest = active
    if PermanentStorage.DoesPlayerExist(guest) then
      PermanentStorage.SetActivePlayer(guest)
    else
      PermanentStorage.CreatePlayer(guest)
    end
  end
end

-- The tooltips screen's hint panel takes "show" only while it is closed: its button asks here, and the
-- panel's close message (after it has shrunk away) and the screen's creation clear the note.
local hintPanelShown = false

function ShowHintPanel(receiverName)
  if not hintPanelShown then
    hintPanelShown = true
    SendMessage(receiverName, "show")
  end
end

function HintPanelClosed(message)
  hintPanelShown = false
end

-- The intro's last picture arms its reminder, which leads on to the menu once the picture has run out.
function ArmIntroEnd(delay)
  SendMessage("intro end", "set delay " .. delay)
  SendMessage("intro end", "set message menu")
  SendMessage("intro end", "report to post:lua:ShowScreen")
end

-- The intro's sensor lights the label over its plate while the mouse is on the plate.
function LightIntroLabel(lit)
  PermanentStorage.SetGlobalBool("intro label lit", lit == "true")
end

-- The money screen shows the player's "Money", which a player has from his first visit of it on.
function ShowMoneyScreen(screenName)
  PermanentStorage.SetLocalInt("Money", PermanentStorage.GetLocalIntOrDef("Money", 0))
  ShowScreen(screenName)
end

-- Its buttons earn or spend the amount, which floats up over the display; money never goes below 0.
function EarnMoney(amount)
  local money = math.max(PermanentStorage.GetLocalInt("Money") + tonumber(amount), 0)
  PermanentStorage.SetLocalInt("Money", money)
  local sign = tonumber(amount) >= 0 and "+" or ""
  SendMessage("Money effect", sign .. amount .. ",400,470")
end

-- The players and options screen: its buttons open a dialog through the dialog's dispatcher, which
-- reports here when the dialog closes. One dialog at a time: a dispatcher takes its opening messages
-- only while it is closed.
local openDialog = nil

function OpenDialog(dispatcher)
  if openDialog == nil then
    openDialog = dispatcher
    SendMessage(dispatcher, "report finish to lua:DialogClosed")
    SendMessage(dispatcher, "set finish message " .. dispatcher)
    SendMessage(dispatcher, "Show dialog")
  end
end

function DialogClosed(dispatcher)
  openDialog = nil
  WriteToLog(dispatcher .. " closed for " .. PermanentStorage.GetActivePlayerName())
end

-- Each tank has its menu music, "Menu" followed by the tank's number; the players dialog switches it
-- when another player is chosen.
local function MenuTrack()
  return "Menu" .. PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
end

function PlayersScreenShown(screenName)
  openDialog = nil
  Sound:FadeInTrack(MenuTrack(), 1.0, true)
end

function PlayersScreenGone(screenName)
  Sound:FadeOutTrack(MenuTrack(), 1.0)
end

-- A player made in the players dialog gets the variables that the game reads without a default of its
-- own before the intro shows.
function StartIntro()
  DefinePlayerVariables()
  WriteToLog("Intro for " .. PermanentStorage.GetActivePlayerName())
  SendMessage("post:lua:ShowScreen", "intro")
end

-- The match-three screen loads the field's pictures and those of its level-complete screen the first time it opens.
local fieldResourcesLoaded = false

function ShowMatchThree(name)
  if not fieldResourcesLoaded then
    LoadResource("resources\\match3_field.xml")
    LoadResource("resources\\match3_statistics.xml")
    fieldResourcesLoaded = true
  end
  ShowScreen(name)
end

-- The match-three screen builds itself anew for the next level, or the same one again, from its own
-- field's exit.
function RebuildMatchThree(name)
  ShowThroughBlank(name, "ShowMatchThree")
end

-- A level's playing time is the level file's time, never less than half a minute.
function LevelTime(fileTime)
  return math.max(fileTime, 30)
end

-- The score of a second left at a level's end.
function TimeBonusK(levelTime)
  return 10
end

-- The level's score factor grows by a twentieth with each level number, up to double.
function ScoreBonusK(unused)
  return math.min(1 + (PermanentStorage.GetLocalIntOrDef("LevelNumber", 1) - 1) * 0.05, 2)
end
