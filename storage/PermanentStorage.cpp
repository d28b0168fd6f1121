// The storage file, the players and the active player, and the player-change protocol around them.
#include "storage/PermanentStorage.h"

#include "core/ClockPause.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/HtmlLog.h"
#include "core/ReadingContext.h"
#include "core/XmlDocument.h"
#include "core/XmlDocumentRead.h"
#include "platform/FileSystem.h"
#include "storage/PlayerChangeListener.h"
#include "storage/StoredValueRules.h"

bool PermanentStorage::_isLoaded = false;
bool PermanentStorage::_isBackupFailureTold = false;
PermanentVariableSet PermanentStorage::_globals;
std::map<std::string, PermanentVariableSet> PermanentStorage::_players;
std::string PermanentStorage::_activePlayerName;

namespace {
const char* const STORAGE_FILE = "Storage.xml";
const char* const GAME_INFO_FILE = "GameInfo.xml";

// The file to read: the data folder's, or, when that folder could not be written at start and holds
// neither the file nor its backup, the copy the game ships in the current directory.
std::string ReadPath(const char* name) {
  std::string file = Core::dataFolder + name;
  if (Core::isDataFolderWritable || platform::FileExists(file) || platform::FileExists(file + ".bak")) {
    return file;
  }
  return name;
}

// The player learns once a run that the backup cannot be kept, with the system's reason.
void TellBackupFailure(const std::string& backup, const std::string& cause) {
  const std::string text = "The backup " + backup + " cannot be made (" + cause +
                           "). Your progress is saved, but without a copy to fall back on.";
  Core::log.Error(text);
  ShowMessageBox(NULL, text.c_str(), "No backup of your progress", MB_ICONWARNING);
}

}  // namespace

void PermanentStorage::Load() {
  Assert(!_isLoaded);
  _isBackupFailureTold = false;
  // A file whose text reads but whose content does not load (another program's file under the name,
  // a value of the wrong type, a player twice) gives way to its backup as unreadable text does.
  bool namesActivePlayer = false;
  XmlDocumentRead document(ReadPath(STORAGE_FILE), [&namesActivePlayer](WeakObjectSmartPointer<XmlElement> root) {
    namesActivePlayer = ReadStorageXml(root);
  });
  if (!namesActivePlayer) {
    ReadGameInfoActivePlayer();
  }
  _isLoaded = true;
}

bool PermanentStorage::ReadStorageXml(WeakObjectSmartPointer<XmlElement> storageXml) {
  // A load that stopped half-way (inside a catch scope, or on the file before its backup) may have
  // left sets behind.
  ClearSets();
  if (!CheckRootName(storageXml, "Storage", "the stored variables")) {
    return false;
  }
  _globals.ReadFromXml(storageXml->GetRequiredChild("Globals"));
  for (WeakObjectSmartPointer<XmlElement> playerXml = storageXml->GetFirstChildElement("Player"); playerXml != NULL;
       playerXml = playerXml->GetNextElement("Player")) {
    ReadingContext context(playerXml);
    const std::string playerName = ReadPlayerName(playerXml);
    if (_players.find(playerName) != _players.end()) {
      ReportUsedTwice("Player name", playerName);
      return false;
    }
    _players.emplace(playerName, PermanentVariableSet()).first->second.ReadFromXml(playerXml);
  }
  WeakObjectSmartPointer<XmlElement> activePlayerXml = storageXml->GetFirstChildElement("ActivePlayer");
  if (activePlayerXml != NULL) {
    _activePlayerName = ReadPlayerName(activePlayerXml);
  }
  // Whatever the file holds besides is not read, and not an error either.
  storageXml->MarkAllVisited();
  return activePlayerXml != NULL;
}

void PermanentStorage::ReadGameInfoActivePlayer() {
  ObjectSmartPointer<XmlDocumentRead> gameInfo(new XmlDocumentRead(ReadPath(GAME_INFO_FILE)));
  WeakObjectSmartPointer<XmlElement> activePlayerXml = gameInfo->GetRoot()->GetRequiredChild("ActivePlayer");
  _activePlayerName = ReadPlayerName(activePlayerXml);
  gameInfo->GetRoot()->MarkAllVisited();  // nothing else of the file is used
}

void PermanentStorage::Save() {
  Assert(_isLoaded);
  if (!Core::isDataFolderWritable) {
    return;  // the player was told at start that nothing is kept
  }
  ObjectSmartPointer<XmlElement> storageXml(new XmlElement("Storage"));
  ObjectSmartPointer<XmlElement> globalsXml(new XmlElement("Globals"));
  _globals.WriteToXml(WeakObjectSmartPointer<XmlElement>(globalsXml));
  storageXml->AddChildNode(ObjectSmartPointer<XmlNode>(globalsXml));
  for (const auto& player : _players) {
    ObjectSmartPointer<XmlElement> playerXml(new XmlElement("Player"));
    playerXml->SetStringAttribute("name", player.first);
    player.second.WriteToXml(WeakObjectSmartPointer<XmlElement>(playerXml));
    storageXml->AddChildNode(ObjectSmartPointer<XmlNode>(playerXml));
  }
  ObjectSmartPointer<XmlElement> activePlayerXml(new XmlElement("ActivePlayer"));
  activePlayerXml->SetStringAttribute("name", GetActivePlayerName());
  storageXml->AddChildNode(ObjectSmartPointer<XmlNode>(activePlayerXml));
  ObjectSmartPointer<XmlDocument> document(new XmlDocument(storageXml));
  // A data folder removed while the game runs is made again, so that the save still has a place.
  platform::CreateFolders(Core::dataFolder);
  const std::string file = Core::dataFolder + STORAGE_FILE;
  const std::string backupFailure = document->Save(file);
  if (!backupFailure.empty() && !_isBackupFailureTold) {
    _isBackupFailureTold = true;
    TellBackupFailure(file + ".bak", backupFailure);
  }
}

// The pause keeps the time of the save out of the next frame's step.
void PermanentStorage::Commit() {
  Core::ClockPause pause;
  Assert(_isLoaded);
  PlayerChangeServer::CommitScope committing;
  PlayerChangeServer::NotifyBeforePlayerChange();
  Save();
  PlayerChangeServer::NotifyAfterPlayerChange();
}

void PermanentStorage::Unload() {
  Assert(_isLoaded);
  PlayerChangeServer::CheckNoListeners();
  Save();
  ClearSets();
  _isLoaded = false;
}

// Stored XML trees are copies whose parts nobody may have read; they go without complaint.
void PermanentStorage::ClearSets() {
  for (auto& player : _players) {
    player.second.MarkXmlVisited();
  }
  _players.clear();
  _globals.MarkXmlVisited();
  _globals._variables.clear();
}

// A name read from a save is the one a player typed or a script gave, and both were held to the rule as
// they came; another is told at its place in the file (a NUL made by "&#0;", a name of a thousand letters).
std::string PermanentStorage::ReadPlayerName(WeakObjectSmartPointer<XmlElement> playerXml) {
  const std::string playerName = playerXml->GetStringAttribute("name");
  RequireAttribute(playerXml, "name", IsPlayerName(playerName), PLAYER_NAME_RULE);
  return playerName;
}

bool PermanentStorage::IsPlayerName(const std::string& name) {
  if (name.empty() || name.size() > MAX_PLAYER_NAME_LENGTH) {
    return false;
  }
  for (const char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

bool PermanentStorage::IsNewPlayerName(const std::string& playerName) {
  if (DoesPlayerExist(playerName)) {
    ReportUsedTwice("Player name", playerName);
    return false;
  }
  if (!IsPlayerName(playerName)) {
    ReportBrokenRule("The player's name", Quoted(playerName), PLAYER_NAME_RULE);
    return false;
  }
  return true;
}

std::string PermanentStorage::GetActivePlayerName() { return _activePlayerName; }

bool PermanentStorage::DoesPlayerExist(const std::string& playerName) { return _players.find(playerName) != _players.end(); }

std::set<std::string> PermanentStorage::GetAllPlayerNames() {
  std::set<std::string> names;
  for (const auto& player : _players) {
    names.insert(player.first);
  }
  return names;
}

PermanentVariableSet& PermanentStorage::GetActivePlayerVariables() {
  auto i = _players.find(_activePlayerName);
  if (i == _players.end()) {
    _players.emplace(_activePlayerName, PermanentVariableSet());
    i = _players.find(_activePlayerName);
  }
  Assert(i != _players.end());
  return i->second;
}

// The check comes before the notification: a call that fails inside a catch scope must not leave
// the listeners between BeforePlayerChange and AfterPlayerChange.
void PermanentStorage::SetActivePlayer(const std::string& playerName) {
  // A script may name any player; one who does not exist is a data error in words.
  if (!DoesPlayerExist(playerName)) {
    ReportNotFound("Player", playerName);
    return;
  }
  PlayerChangeServer::NotifyBeforePlayerChange();
  GetActivePlayerVariables().ReleaseListeners();
  _activePlayerName = playerName;
  PlayerChangeServer::NotifyAfterPlayerChange();
}

void PermanentStorage::CreatePlayer(const std::string& playerName) {
  if (!IsNewPlayerName(playerName)) {
    return;
  }
  PlayerChangeServer::NotifyBeforePlayerChange();
  GetActivePlayerVariables().ReleaseListeners();
  _activePlayerName = playerName;
  _players.emplace(playerName, PermanentVariableSet());
  Assert(GetActivePlayerName() == playerName);
  PlayerChangeServer::NotifyAfterPlayerChange();
}

void PermanentStorage::RenamePlayer(const std::string& oldName, const std::string& newName) {
  if (!DoesPlayerExist(oldName)) {
    ReportNotFound("Player", oldName);
    return;
  }
  if (!IsNewPlayerName(newName)) {
    return;
  }
  const std::string activeName = _activePlayerName;
  const bool isActive = oldName == activeName;
  if (isActive) {
    PlayerChangeServer::NotifyBeforePlayerChange();
    GetActivePlayerVariables().ReleaseListeners();
  }
  _activePlayerName = newName;
  PermanentVariableSet& renamed = _players.emplace(newName, PermanentVariableSet()).first->second;
  Assert(GetActivePlayerName() == newName);
  renamed = _players.find(oldName)->second;
  DeletePlayer(oldName);
  if (isActive) {
    PlayerChangeServer::NotifyAfterPlayerChange();
  } else {
    _activePlayerName = activeName;
  }
}

void PermanentStorage::DeletePlayer(const std::string& playerName) {
  Assert(DoesPlayerExist(playerName));
  Assert(playerName != GetActivePlayerName());
  auto i = _players.find(playerName);
  if (i == _players.end()) {
    return;
  }
  i->second.MarkXmlVisited();
  _players.erase(i);
}

void PermanentStorage::DeleteInactivePlayers() {
  std::set<std::string> allPlayerNames = GetAllPlayerNames();
  Assert(allPlayerNames.size() > 0);
  for (const std::string& playerName : allPlayerNames) {
    if (playerName != _activePlayerName) {
      DeletePlayer(playerName);
    }
  }
}

// The backup holds what Save would write of the active player: no "temp:" variables, and copies
// (not shares) of the XML values.
void PermanentStorage::BackupActivePlayer(const std::string& suffix) {
  const std::string activeName = _activePlayerName;
  const std::string newName = activeName + suffix;
  if (!IsNewPlayerName(newName)) {
    return;
  }
  PlayerChangeServer::NotifyBeforePlayerChange();
  ObjectSmartPointer<XmlElement> playerXml(new XmlElement("Player"));
  GetActivePlayerVariables().WriteToXml(WeakObjectSmartPointer<XmlElement>(playerXml));
  _activePlayerName = newName;
  PermanentVariableSet& backup = _players.emplace(newName, PermanentVariableSet()).first->second;
  Assert(GetActivePlayerName() == newName);
  backup.ReadFromXml(WeakObjectSmartPointer<XmlElement>(playerXml));
  _activePlayerName = activeName;
  PlayerChangeServer::NotifyAfterPlayerChange();
}

// The store check of a default, in the form PermanentVariableSet::GetOrDef asks it.
template <class Scope, class T>
bool PermanentStorage::MayStore(const std::string& name, const T& value) {
  return StoredValueRules::Allows<Scope>(name, value);
}

PermanentVariableSet& PermanentStorage::Globals() {
  Assert(_isLoaded);
  return _globals;
}

// Fetched anew on every call, so that a local accessor follows player changes.
PermanentVariableSet& PermanentStorage::Locals() {
  Assert(_isLoaded);
  return GetActivePlayerVariables();
}

bool PermanentStorage::IsGlobalNameDefined(const std::string& name) { return Globals().IsDefined(name); }

void PermanentStorage::UndefGlobalName(const std::string& name) { Globals().Undefine(name); }

bool PermanentStorage::IsLocalNameDefined(const std::string& name) { return Locals().IsDefined(name); }

void PermanentStorage::UndefLocalName(const std::string& name) { Locals().Undefine(name); }

void PermanentStorage::SetLocalXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value) {
  PermanentVariableSet& locals = Locals();
  if (StoredValueRules::Allows<Local>(name, value)) {
    locals.SetXml(name, value);
  }
}

WeakObjectSmartPointer<XmlElement> PermanentStorage::GetLocalXml(const std::string& name) { return Locals().GetXml(name); }

WeakObjectSmartPointer<XmlElement> PermanentStorage::GetLocalXmlOrDef(const std::string& name,
                                                                      const ObjectSmartPointer<XmlElement>& defaultValue) {
  return Locals().GetOrDef<WeakObjectSmartPointer<XmlElement>>(name, defaultValue,
                                                               &MayStore<Local, ObjectSmartPointer<XmlElement>>);
}

template <>
PermanentVariableSet& PermanentStorage::ScopeSet<Global>() {
  return Globals();
}

template <>
PermanentVariableSet& PermanentStorage::ScopeSet<Local>() {
  return Locals();
}

template <class Scope, class T>
void PermanentStorage::Set(const std::string& name, T value) {
  PermanentVariableSet& set = ScopeSet<Scope>();
  if (StoredValueRules::Allows<Scope>(name, value)) {
    set.Set(name, value);
  }
}

template <class Scope, class T>
T PermanentStorage::Get(const std::string& name) {
  return ScopeSet<Scope>().template Get<T>(name);
}

template <class Scope, class T>
T PermanentStorage::GetOrDef(const std::string& name, T defaultValue) {
  return ScopeSet<Scope>().template GetOrDef<T>(name, defaultValue, &MayStore<Scope, T>);
}

template <class Scope, class T>
T PermanentStorage::Get(const std::string& name, const DataRule<T>& rule, const char* file, int line) {
  return ScopeSet<Scope>().Get(name, rule, file, line);
}

template <class Scope, class T>
T PermanentStorage::GetOrDef(const std::string& name, T defaultValue, const DataRule<T>& rule, const char* file,
                             int line) {
  PermanentVariableSet& set = ScopeSet<Scope>();
  if (!set.IsDefined(name) && !StoredValueRules::Allows<Scope>(name, defaultValue)) {
    return rule.SafeValue();
  }
  set.template GetOrDef<T>(name, defaultValue);
  if (!set.IsDefined(name)) {
    return rule.SafeValue();  // a default the set refused, already told
  }
  return set.Get(name, rule, file, line);
}

template <class Scope>
void PermanentStorage::ReportUnusable(const std::string& name, const std::string& rule, const char* file, int line) {
  ScopeSet<Scope>().ReportUnusable(name, rule, file, line);
}

template <class Scope>
void PermanentStorage::AddListener(const std::string& name, const ListenerPointer& listener) {
  ScopeSet<Scope>().AddListener(name, listener);
}

template <class Scope>
void PermanentStorage::RemoveListener(const std::string& name, const ListenerPointer& listener) {
  ScopeSet<Scope>().RemoveListener(name, listener);
}

#define INSTANTIATE_SCOPE_VALUE(Scope, T)                                          \
  template void PermanentStorage::Set<Scope, T>(const std::string&, T);         \
  template T PermanentStorage::Get<Scope, T>(const std::string&);               \
  template T PermanentStorage::GetOrDef<Scope, T>(const std::string&, T);

#define INSTANTIATE_SCOPE_NUMBER(Scope, T)                                                                 \
  template T PermanentStorage::Get<Scope, T>(const std::string&, const DataRule<T>&, const char*, int);   \
  template T PermanentStorage::GetOrDef<Scope, T>(const std::string&, T, const DataRule<T>&, const char*, int);

#define INSTANTIATE_SCOPE(Scope)                                                                             \
  INSTANTIATE_SCOPE_VALUE(Scope, bool)                                                                       \
  INSTANTIATE_SCOPE_VALUE(Scope, int)                                                                        \
  INSTANTIATE_SCOPE_VALUE(Scope, float)                                                                      \
  INSTANTIATE_SCOPE_VALUE(Scope, std::string)                                                                \
  INSTANTIATE_SCOPE_NUMBER(Scope, int)                                                                       \
  INSTANTIATE_SCOPE_NUMBER(Scope, float)                                                                     \
  template void PermanentStorage::ReportUnusable<Scope>(const std::string&, const std::string&, const char*, int); \
  template void PermanentStorage::AddListener<Scope>(const std::string&, const ListenerPointer&);            \
  template void PermanentStorage::RemoveListener<Scope>(const std::string&, const ListenerPointer&);

INSTANTIATE_SCOPE(Global)
INSTANTIATE_SCOPE(Local)
