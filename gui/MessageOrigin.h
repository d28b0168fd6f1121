// MessageOrigin: where a message was sent from, kept with it until it is delivered.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

struct lua_State;

// Where a message was sent from, named when its delivery fails: the place of the data element that
// gave it, the script's chunk and line, or nothing for the engine's own code. Small and copied with
// the message; the names it points to last as long as the program.
class MessageOrigin {
 public:
  // The engine's own code.
  MessageOrigin() = default;
  // The element's file and line; an element made in memory has none, and is taken as the engine's.
  static MessageOrigin Of(const XmlElement& element);
  static MessageOrigin Of(const WeakObjectSmartPointer<XmlElement>& element);
  // A script: the chunk and line of the script function that called the running bound function, when
  // Lua knows them.
  static MessageOrigin OfScriptCaller(lua_State* state);
  // The same origin, for the message as it leaves the posted queue (an armed one stays armed).
  MessageOrigin Posted() const;
  // The same origin, for a message that a delivery from it armed to go out later: a reminder's message
  // or a mover's arrival message.
  MessageOrigin Armed() const;

  // ", sent from "file", line N" for an element, ", sent from the script "chunk", line N" (", sent from
  // a script" when Lua knew no line), with "posted from" after the queue and "armed from" for a message
  // armed to go out later; empty for the engine's code.
  std::string Describe() const;

 private:
  enum class Kind : unsigned char { ENGINE, DATA, SCRIPT };
  enum class Way : unsigned char { SENT, POSTED, ARMED };

  MessageOrigin(Kind kind, const char* file, int line) : _kind(kind), _file(file), _line(line) {}

  Kind _kind = Kind::ENGINE;
  Way _way = Way::SENT;
  const char* _file = nullptr;  // a name of ReadingContext::InternFileName; null for a script of no line
  int _line = 0;
};
