// PermanentStorage: the globals, every player's variables and the active player, kept in "Storage.xml".
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "core/DataChecks.h"
#include "storage/PermanentVariableSet.h"
#include "storage/Variable.h"

// A static class. Load at start (after the data folder is known), Unload at exit (after every
// PlayerChangeListener is gone); in between the file is written only by Commit.
class PermanentStorage {
 public:
  typedef WeakObjectSmartPointer<PermanentValueListener> ListenerPointer;

  static void Load();
  // Writes "Storage.xml" (nothing once start-up found the data folder unwritable). A data folder
  // that went meanwhile is made again; a ".bak" copy that cannot be made is told once a run, in the
  // log and a message box, and the save goes on without it.
  static void Save();
  static void Commit();
  static void Unload();
  static bool IsLoaded() { return _isLoaded; }

  // The longest name a player may have, in bytes: above the 70 of the narrowest letters that the players
  // screen's name box holds.
  static constexpr std::size_t MAX_PLAYER_NAME_LENGTH = 100;
  // What a player's name must be, as a report says it after "it must be " (the length above in words).
  static constexpr const char* PLAYER_NAME_RULE = "1 to 100 characters, none of them a control character";
  // Whether name keeps that rule: a name that the players screen lists and the save holds as it is.
  static bool IsPlayerName(const std::string& name);

  static std::string GetActivePlayerName();
  static bool DoesPlayerExist(const std::string& playerName);
  static std::set<std::string> GetAllPlayerNames();
  // The active player's set, created empty when the active name has none yet.
  static PermanentVariableSet& GetActivePlayerVariables();
  // A player who does not exist, a name that another player has or that is no player's name is told in
  // words (`Player Zed not found`, `Player name "Zed" is used twice`) and changes nothing.
  static void SetActivePlayer(const std::string& playerName);
  static void CreatePlayer(const std::string& playerName);
  static void RenamePlayer(const std::string& oldName, const std::string& newName);
  static void DeletePlayer(const std::string& playerName);
  static void DeleteInactivePlayers();
  static void BackupActivePlayer(const std::string& suffix);

  // Global scope. The typed names are the scripts' and the callers' spelling of the templates below.
  static bool IsGlobalNameDefined(const std::string& name);
  static void UndefGlobalName(const std::string& name);
  static void SetGlobalInt(const std::string& name, int value) { Set<Global>(name, value); }
  static void SetGlobalBool(const std::string& name, bool value) { Set<Global>(name, value); }
  static void SetGlobalFloat(const std::string& name, float value) { Set<Global>(name, value); }
  static void SetGlobalString(const std::string& name, const std::string& value) { Set<Global>(name, value); }
  static int GetGlobalInt(const std::string& name) { return Get<Global, int>(name); }
  static bool GetGlobalBool(const std::string& name) { return Get<Global, bool>(name); }
  static float GetGlobalFloat(const std::string& name) { return Get<Global, float>(name); }
  static std::string GetGlobalString(const std::string& name) { return Get<Global, std::string>(name); }
  static int GetGlobalIntOrDef(const std::string& name, int defaultValue) {
    return GetOrDef<Global>(name, defaultValue);
  }
  static bool GetGlobalBoolOrDef(const std::string& name, bool defaultValue) {
    return GetOrDef<Global>(name, defaultValue);
  }
  static float GetGlobalFloatOrDef(const std::string& name, float defaultValue) {
    return GetOrDef<Global>(name, defaultValue);
  }
  static std::string GetGlobalStringOrDef(const std::string& name, const std::string& defaultValue) {
    return GetOrDef<Global>(name, defaultValue);
  }

  // The active player's scope.
  static bool IsLocalNameDefined(const std::string& name);
  static void UndefLocalName(const std::string& name);
  static void SetLocalInt(const std::string& name, int value) { Set<Local>(name, value); }
  static void SetLocalBool(const std::string& name, bool value) { Set<Local>(name, value); }
  static void SetLocalFloat(const std::string& name, float value) { Set<Local>(name, value); }
  static void SetLocalString(const std::string& name, const std::string& value) { Set<Local>(name, value); }
  static int GetLocalInt(const std::string& name) { return Get<Local, int>(name); }
  static bool GetLocalBool(const std::string& name) { return Get<Local, bool>(name); }
  static float GetLocalFloat(const std::string& name) { return Get<Local, float>(name); }
  static std::string GetLocalString(const std::string& name) { return Get<Local, std::string>(name); }
  static int GetLocalIntOrDef(const std::string& name, int defaultValue) { return GetOrDef<Local>(name, defaultValue); }
  static bool GetLocalBoolOrDef(const std::string& name, bool defaultValue) {
    return GetOrDef<Local>(name, defaultValue);
  }
  static float GetLocalFloatOrDef(const std::string& name, float defaultValue) {
    return GetOrDef<Local>(name, defaultValue);
  }
  static std::string GetLocalStringOrDef(const std::string& name, const std::string& defaultValue) {
    return GetOrDef<Local>(name, defaultValue);
  }

  // XML values of the active player (engine code only).
  static void SetLocalXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value);
  static WeakObjectSmartPointer<XmlElement> GetLocalXml(const std::string& name);
  static WeakObjectSmartPointer<XmlElement> GetLocalXmlOrDef(const std::string& name,
                                                             const ObjectSmartPointer<XmlElement>& defaultValue);

  // The scope-parameterised forms used by the variable views; Scope is Global or Local, T is
  // bool, int, float or std::string. Every store, a default's included, keeps the rule that
  // StoredValueRules holds for its name: a value that breaks it is told and not stored.
  template <class Scope, class T>
  static void Set(const std::string& name, T value);
  template <class Scope, class T>
  static T Get(const std::string& name);
  template <class Scope, class T>
  static T GetOrDef(const std::string& name, T defaultValue);
  // The checked reads, for a stored value the game cannot use outside a rule (a count, a price, a scene
  // number): the value when it keeps the rule; otherwise a report that names the variable and the place
  // of the save it came from (`The value "Money" is "-5": it must be 0 or more` under the <Variable>
  // element's file and line), and the rule's safe value. T is int or float.
  template <class Scope, class T>
  static T Get(const std::string& name, const DataRule<T>& rule, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());
  // The same, after storing defaultValue (unchecked) when the name is undefined.
  template <class Scope, class T>
  static T GetOrDef(const std::string& name, T defaultValue, const DataRule<T>& rule,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());
  // Reports the stored value of name as above; rule is what it must be.
  template <class Scope>
  static void ReportUnusable(const std::string& name, const std::string& rule, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE());
  // For a rule no DataRule says (a name that must name something): the report above unless holds.
  template <class Scope>
  static void Require(const std::string& name, bool holds, const char* rule, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
    if (__builtin_expect(!holds, 0)) {
      ReportUnusable<Scope>(name, rule, file, line);
    }
  }
  // The value that the stored word of name stands for among words; another word is reported as above
  // (`it must be "None", "Bought" or "Upgraded"`) and gives the first value.
  template <class Scope, class T, std::size_t N>
  static T ChooseWord(const std::string& name, const DataWord<T> (&words)[N], const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
    const DataWord<T>* entry = FindWord(words, Get<Scope, std::string>(name));
    if (entry != nullptr) {
      return entry->value;
    }
    ReportUnusable<Scope>(name, ChoiceWords(words), file, line);
    return words[0].value;
  }

  template <class Scope>
  static void AddListener(const std::string& name, const ListenerPointer& listener);
  template <class Scope>
  static void RemoveListener(const std::string& name, const ListenerPointer& listener);

 private:
  // The tests' one way in: they throw a storage away unsaved and look at the globals' listeners.
  friend struct PermanentStorageTestPeer;

  static bool _isLoaded;
  static bool _isBackupFailureTold;  // the player was told this run that the ".bak" copy cannot be made
  static PermanentVariableSet _globals;
  static std::map<std::string, PermanentVariableSet> _players;
  static std::string _activePlayerName;

  template <class Scope>
  static PermanentVariableSet& ScopeSet();
  // Whether a default may be stored under name (StoredValueRules::Allows), as PermanentVariableSet asks.
  template <class Scope, class T>
  static bool MayStore(const std::string& name, const T& value);
  static PermanentVariableSet& Globals();
  static PermanentVariableSet& Locals();
  // Builds the sets (from nothing) from a storage file's root; true when it names the active player.
  static bool ReadStorageXml(WeakObjectSmartPointer<XmlElement> storageXml);
  // The attribute "name" of a <Player> or an <ActivePlayer> of a stored file, which must be a player's name.
  static std::string ReadPlayerName(WeakObjectSmartPointer<XmlElement> playerXml);
  // Whether playerName may name one more player: no player has it and it is a player's name; otherwise told.
  static bool IsNewPlayerName(const std::string& playerName);
  static void ReadGameInfoActivePlayer();
  static void ClearSets();
};
