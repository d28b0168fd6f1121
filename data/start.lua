-- The main script: the game's resources and its first screen.

-- What the engine tells the game: in screensaver mode, the first key ends the screensaver.
function GameFunc(message)
  if message == "Screen saver done" then
    CloseApplication()
  elseif message == "Start intro" then
    StartIntro()
  end
end

-- The main menu's "Exit" ends the game as the window's close box does: the frame loop ends after its
-- turn, and the shutdown saves what the player holds.
function ExitGame(message)
  CloseApplication()
end

-- The game saves ("Storage.xml") where a player expects it: on leaving a screen, after a deal in the
-- shop, when a level is settled and when the active player changes. A commit first has every living
-- control that keeps state for the player write it, so nothing of the screen on show is lost either.
local BLANK_SCREEN = "parts\\blank"
local shownScreen = nil    -- the screen the script built last; nil until the first screen after the load
local screenBuilding = false

local function Commit()
  PermanentStorage.Commit()
end

-- The screen on show goes first, behind a blank screen, so that its controls write what they hold for
-- the player as they go; then the commit. The first screen leaves only the load screen: nothing to keep.
local function LeaveScreen()
  if shownScreen == nil then
    return
  end
  if shownScreen ~= BLANK_SCREEN then
    LoadControlTree("screens\\" .. BLANK_SCREEN .. ".xml")
    shownScreen = BLANK_SCREEN
  end
  Commit()
end

local function LoadScreen(name)
  screenBuilding = true
  LoadControlTree("screens\\" .. name .. ".xml")
  screenBuilding = false
  shownScreen = name
end

-- Screens change through posted messages ("post:lua:ShowScreen"), so that a tree is never replaced
-- while its own input or update runs: the message arrives when the control tree's entry ends.
function ShowScreen(name)
  LeaveScreen()
  LoadScreen(name)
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
-- line to the screen's list and arms the reminder again. The list shows the last eight lines in the
-- order they came, the newest at the bottom: once all eight places are taken, the oldest line goes and
-- the others move up a place.
local TICKER_PLACES = 8
-- The top place's line stands under the screen's links, so that no wave count's line, however long,
-- reaches one of them.
local TICKER_TOP = 340
local tickerLines = {}
local tickerCount = 0

local function ArmTicker()
  SendMessage("ticker reminder", "set delay 0.25")
  SendMessage("ticker reminder", "set message tide")
  SendMessage("ticker reminder", "report to lua:Tick")
end

function StartTicker(screenName)
  tickerLines = {}
  tickerCount = 0
  ArmTicker()
end

function Tick(message)
  tickerCount = tickerCount + 1
  local kept = #tickerLines
  if kept == TICKER_PLACES then
    for place = 1, kept - 1 do
      tickerLines[place] = tickerLines[place + 1]
    end
    kept = kept - 1
  end
  tickerLines[kept + 1] = "Wave " .. tickerCount .. " of the " .. message
  SendMessage("ticker list", "clear children list")
  for place, text in ipairs(tickerLines) do
    SendMessage("ticker list", "template ticker_line")
    SendMessage("ticker list", "defineText [y] " .. (TICKER_TOP - (place - 1) * 24))
    SendMessage("ticker list", "defineText [text] " .. text)
    SendMessage("ticker list", "create top instance")
  end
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

-- A tank's cup displays each show a cup's silhouette while its flag "<tank> <cup> cup hidden" is set,
-- and the cup once it is cleared. A player who has won a cup already finds it shown.
local CUPS = {"Bronze", "Silver", "Gold"}

local function CupRank(cup)
  for rank, name in ipairs(CUPS) do
    if name == cup then
      return rank
    end
  end
  return 0
end

local function CupFlag(tank, cup)
  return tank .. " " .. cup .. " cup hidden"
end

function DefineCupFlags()
  for tank = 1, 3 do
    local won = CupRank(PermanentStorage.GetLocalString(tank .. " Cup"))
    for rank, cup in ipairs(CUPS) do
      DefineLocal(CupFlag(tank, cup), PermanentStorage.SetLocalBool, rank > won)
    end
  end
end

-- Every cup up to the one just won turns from its silhouette into the cup with a glow on the screen
-- that shows them ("<tank> <cup> cup display"); a screen without them shows the cups when it next opens.
function ShowWonCups()
  local tank = PermanentStorage.GetLocalString("Current Tank")
  local won = CupRank(PermanentStorage.GetLocalString(tank .. " Cup"))
  for rank = 1, won do
    local flag = CupFlag(tank, CUPS[rank])
    if PermanentStorage.GetLocalBoolOrDef(flag, true) then
      local display = tank .. " " .. CUPS[rank] .. " cup display"
      if IsReceiver(display) then
        SendMessage(display, "EffectShow")
      end
      PermanentStorage.SetLocalBool(flag, false)
    end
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
  DefineCupFlags()
  DefineLocal("LevelNumber", PermanentStorage.SetLocalInt, 1)
  DefineLocal("Lap Number", PermanentStorage.SetLocalInt, 0)
end
DefinePlayerVariables()

-- The aquarium's news (a cup won, an indicator full for the first time) go to the log.
function AquariumNews(text)
  WriteToLog("Aquarium: " .. text)
  if text == "cup won" then
    ShowWonCups()
  end
end

-- The aquarium screen loads its pictures the first time it opens.
local tankResourcesLoaded = false

-- Every screen with a tank calls this first: the tank, its shop and its devices share the pictures.
local function LoadTankResources()
  if not tankResourcesLoaded then
    LoadResource("resources\\tank.xml")
    LoadResource("resources\\shop.xml")
    LoadResource("resources\\aquarium.xml")
    LoadResource("resources\\economy.xml")
    LoadResource("resources\\comfort_flow.xml")
    LoadResource("resources\\comfort_light.xml")
    LoadResource("resources\\comfort_feed.xml")
    LoadEffects("fishEffects.xml")
    tankResourcesLoaded = true
  end
end

-- What each fish kind adds to the tank's fish level, as the tank's shop description gives it.
local FISH_UTILITY = { goldfish = 20, zebrafish = 45, hippocampus = 60 }

-- The fish a player owns are counted per tank, in "<tank> <kind> amount", where the shop counts a
-- purchase and the main menu's tank reads them. Older saves counted tank 1's fish in "<kind> amount":
-- such a count is added to the tank's own once and the old name removed.
local function MoveOldFishAmounts()
  for kind in pairs(FISH_UTILITY) do
    local oldName = kind .. " amount"
    if PermanentStorage.IsLocalNameDefined(oldName) then
      local name = "1 " .. kind .. " amount"
      local amount = PermanentStorage.GetLocalIntOrDef(name, 0) + PermanentStorage.GetLocalInt(oldName)
      PermanentStorage.SetLocalInt(name, amount)
      PermanentStorage.UndefLocalName(oldName)
    end
  end
end

-- A fish given to the player is his as one bought is: the kind's amount counts it, and the fish level
-- rises by the kind's utility at the tank's sameness for the fish he had, so that the Fish bar shows
-- the fish that swim and selling one takes off what it added.
local function GiveFish(kind)
  SendMessage("1 Aquarium bottom", "add " .. kind)
  local amountName = "1 " .. kind .. " amount"
  local amount = PermanentStorage.GetLocalIntOrDef(amountName, 0)
  local percent = tonumber(SendMessageReply("Fish sameness info", tostring(amount)))
  SendMessage("1 Utility dispatcher", "fish add " .. math.floor(FISH_UTILITY[kind] * percent / 100))
  PermanentStorage.SetLocalInt(amountName, amount + 1)
end

function ShowAquarium(name)
  LoadTankResources()
  MoveOldFishAmounts()
  -- A player's first visit finds a few fish given to him diving in; later visits find the tank as he left it.
  local firstVisit = not PermanentStorage.IsLocalNameDefined("1 Aquarium bottom")
  ShowScreen(name)
  if firstVisit then
    for _, kind in ipairs({"goldfish", "goldfish", "zebrafish", "hippocampus"}) do
      GiveFish(kind)
    end
  end
end

-- Two screens that share receiver names cannot stand at once: a blank screen comes between them, and
-- its reminder has show build the next one in its first update, when the screen that went (and saved
-- what it held) is released.
local function ShowThroughBlank(name, show)
  LoadScreen(BLANK_SCREEN)
  SendMessage("screen switch", "set delay 0.001")
  SendMessage("screen switch", "set message " .. name)
  SendMessage("screen switch", "report to lua:" .. show)
end

-- The aquarium and the shop hold the same tank.
function ShowOtherTankScreen(name)
  ShowThroughBlank(name, "ShowAquarium")
end

-- The game's own screens lead back to the main menu. The tank screens hold the fish templates that the
-- menu's decorative tank holds too, so a blank screen comes between them.
function ShowMainMenuFromTank(name)
  ShowThroughBlank(name, "ShowMainMenu")
end

-- Every purchase and sale in the shop changes the player's money, which the shop's money watch reports
-- here: the deal is saved once the entry that made it is over. The watch's report while its screen is
-- being built is no deal.
function MoneyChanged(message)
  if not screenBuilding then
    SendMessage("post:lua:CommitDeal", message)
  end
end

function CommitDeal(message)
  Commit()
end

-- The shop screen shows the tank with a panel of plants and fish to buy; its pictures load with the tank's,
-- since the plants stand in the tank on both screens.
function ShowShop(name)
  ShowOtherTankScreen(name)
end

-- Each start counts as one more visit of the player's, up to the largest count an int holds; the gallery's
-- first screen greets him with the count.
PermanentStorage.SetLocalInt("visits", math.min(PermanentStorage.GetLocalIntOrDef("visits", 0) + 1, 2147483647))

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
LoadEffects("comfortLightEffects.xml")
LoadParticles("timerParticles.xml")
LoadEffects("timerEffects.xml")
LoadParticles("match3Particles.xml")
LoadEffects("match3Effects.xml")
LoadParticles("statisticParticles.xml")
LoadEffects("statisticEffects.xml")
LoadEffects("comfortFeedEffects.xml")
-- The game opens on its main menu; the gallery of sample screens ("first") is one button away.
SendMessage("post:lua:ShowMainMenu", "main_menu")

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
-- Ivan, Olga, Pavel), each followed by its Latin spelling; the sample font draws both. The list box
-- orders its values by their bytes, so they come after every Latin name.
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
-- the guest back to the player who left; the new active player is saved at once.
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
  else
    return  -- the guest with no player to go back to: nothing changed
  end
  Commit()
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
  SendMessage("intro end", "set message main_menu")
  SendMessage("intro end", "report to post:lua:ShowMainMenu")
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
    SendMessage("Dialog buttons glass", "template ZGlassTemplate")
    SendMessage("Dialog buttons glass", "create top instance")
  end
end

-- What the dialog changed (the active player, the players, the options) is saved as it closes.
function DialogClosed(dispatcher)
  openDialog = nil
  -- Posted: the dialog's own button is still handing out the press that closed it.
  SendMessage("post:Dialog buttons glass", "clear children list")
  WriteToLog(dispatcher .. " closed for " .. PermanentStorage.GetActivePlayerName())
  Commit()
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
  Commit()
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

-- A level is settled once a won level's results have been counted, or when a lost level's time-out
-- dialog opens: the money, the level reached and the level to play next are saved then.
function LevelSettled(message)
  Commit()
end

-- A level's playing time is the level file's time, never less than half a minute.
function LevelTime(fileTime)
  return math.max(fileTime, 30)
end

-- The score of a second left at a level's end.
function TimeBonusK(levelTime)
  return 10
end

-- The level's score factor grows by a twentieth with each level number, up to double; a level number
-- below 1 counts as the first level's.
function ScoreBonusK(unused)
  local level = math.max(PermanentStorage.GetLocalIntOrDef("LevelNumber", 1), 1)
  return math.min(1 + (level - 1) * 0.05, 2)
end

-- The main menu shows a decorative tank with the tank pictures, and turns through its background scenes
-- from the player's "Menu scene" on, which a player's first visit starts at the first scene.
function ShowMainMenu(name)
  LoadTankResources()
  MoveOldFishAmounts()
  DefineLocal("Menu scene", PermanentStorage.SetLocalString, "1")
  ShowScreen(name)
end

-- The main menu's players and options open their dialog on the players screen.
function ShowPlayersDialog(dispatcher)
  ShowScreen("players")
  SendMessage("post:lua:OpenDialog", dispatcher)
end
