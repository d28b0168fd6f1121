// PermanentValue: one stored variable of any kind, with the listeners that cached it.
#pragma once

#include <set>
#include <string>

#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "storage/PermanentValueListener.h"

// A plain record copied by value inside a variable set. Every listener reference holds one count
// on its listener; replacing the value (assignment) or destroying it drops them all, which is how
// cached views learn that the stored value changed.
class PermanentValue {
 public:
  // The values are fixed: they are not alphabetical and INVALID_TYPE sits before XML_TYPE.
  enum Type { INT_TYPE = 0, BOOL_TYPE = 1, FLOAT_TYPE = 2, STRING_TYPE = 3, INVALID_TYPE = 4, XML_TYPE = 5 };

  typedef UsingPointer<PermanentValueListener> ListenerReference;

  PermanentValue();
  explicit PermanentValue(int value);
  explicit PermanentValue(bool value);
  explicit PermanentValue(float value);
  explicit PermanentValue(const std::string& value);
  // Holds the element itself (shared, not copied) and marks the whole tree visited.
  explicit PermanentValue(const ObjectSmartPointer<XmlElement>& value);
  PermanentValue(const char* value) = delete;  // would silently become a bool
  PermanentValue(const PermanentValue& copy);
  // Drops the old listener references first, then copies every field.
  PermanentValue& operator=(const PermanentValue& copy);
  ~PermanentValue() noexcept(false);

  int GetInt() const;
  bool GetBool() const;
  float GetFloat() const;
  std::string GetString() const;
  // The stored element itself: a change made through it is a change of the stored value.
  WeakObjectSmartPointer<XmlElement> GetXml() const;
  Type GetType() const { return _type; }

  void AddListener(const ListenerReference& listener);
  void RemoveListener(const ListenerReference& listener);
  void ReleaseListeners();
  size_t GetListenerCount() const { return _listeners.size(); }

  void MarkXmlVisited();

  // Reads the "type" and "value" attributes (or the one child element) of a Variable element, and
  // keeps the element's place.
  void ReadFromXml(const WeakObjectSmartPointer<XmlElement>& variableXml);
  // The place of the Variable element the value was read from: a name of ReadingContext::InternFileName
  // and a line; null and 0 for a value set while the game runs.
  const char* SourceFile() const { return _sourceFile; }
  int SourceLine() const { return _sourceLine; }
  // The value as the storage file writes it ("12", "true", "1.500000e+000", the text; "xml" for an element).
  std::string ValueText() const;
  // Writes "type", then "value" (or a deep copy of the stored element as the only child).
  void WriteToXml(const WeakObjectSmartPointer<XmlElement>& variableXml) const;

  int32_t _int;
  bool _bool;
  float _float;
  std::string _string;
  ObjectSmartPointer<XmlElement> _xml;
  Type _type;
  std::set<ListenerReference> _listeners;  // ordered by the listener's address
  const char* _sourceFile = nullptr;
  int _sourceLine = 0;
};
