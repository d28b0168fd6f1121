// Message: a name with an optional text parameter or int value, carried to receivers and scripts.
#pragma once

#include <string>

class Message {
 public:
  explicit Message(const std::string& name);
  Message(const std::string& name, const std::string& param);
  Message(const std::string& name, int value);

  // The name equals the given one exactly (case-sensitive).
  bool is(const std::string& name) const;
  // The name and the parameter both equal the given ones.
  bool is(const std::string& name, const std::string& param) const;

  std::string GetParam() const;

  std::string _name;
  std::string _param;
  int _value;
};
