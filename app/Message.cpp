// Message: constructors and name tests.
#include "app/Message.h"

// Builds a message from a name and at most one payload; the int starts at 0 and the text empty
// unless given, so neither is ever left unset.
Message::Message(const std::string& name) : _name(name), _value(0) {}

Message::Message(const std::string& name, const std::string& param) : _name(name), _param(param), _value(0) {}

Message::Message(const std::string& name, int value) : _name(name), _value(value) {}

bool Message::is(const std::string& name) const { return _name == name; }

bool Message::is(const std::string& name, const std::string& param) const {
  return _name == name && _param == param;
}

std::string Message::GetParam() const { return _param; }
