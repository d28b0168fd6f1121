// MessageOrigin: taking the place of an element or a script, and naming it.
#include "gui/MessageOrigin.h"

#include "app/ScriptMap.h"
#include "core/ReadingContext.h"

MessageOrigin MessageOrigin::Of(const XmlElement& element) {
  if (element.SourceFile() == nullptr) {
    return MessageOrigin();
  }
  return MessageOrigin(Kind::DATA, element.SourceFile(), element.SourceLine());
}

MessageOrigin MessageOrigin::Of(const WeakObjectSmartPointer<XmlElement>& element) {
  // The pointer is dereferenced at once, so it must not be null; ReadPair asserts that before it
  // calls.
  return Of(*element.operator->());
}

MessageOrigin MessageOrigin::OfScriptCaller(lua_State* state) {
  const ScriptMap::ScriptPlace place = ScriptMap::CallerPlace(state);
  if (place.chunk.empty()) {
    // The kind stays SCRIPT with a null file, so Describe can still say "a script" instead of
    // nothing.
    return MessageOrigin(Kind::SCRIPT, nullptr, 0);
  }
  // The chunk name dies with the local place, while _file is a bare pointer, so it must point to
  // the interned name.
  return MessageOrigin(Kind::SCRIPT, ReadingContext::InternFileName(place.chunk), place.line);
}

MessageOrigin MessageOrigin::Posted() const {
  MessageOrigin posted = *this;
  if (posted._way == Way::SENT) {
    posted._way = Way::POSTED;
  }
  return posted;
}

MessageOrigin MessageOrigin::Armed() const {
  MessageOrigin armed = *this;
  // Unlike Posted, this overrides either earlier way, so a posted origin becomes armed too.
  armed._way = Way::ARMED;
  return armed;
}

std::string MessageOrigin::Describe() const {
  const std::string how =
      _way == Way::ARMED ? ", armed from " : _way == Way::POSTED ? ", posted from " : ", sent from ";
  switch (_kind) {
    case Kind::ENGINE:
      break;
    case Kind::DATA:
      return how + "\"" + _file + "\", line " + std::to_string(_line);
    case Kind::SCRIPT:
      if (_file == nullptr) {
        return how + "a script";
      }
      return how + "the script \"" + _file + "\", line " + std::to_string(_line);
  }
  return std::string();
}
