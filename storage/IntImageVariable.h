// IntImageVariable: an int variable seen as its decimal text.
#pragma once

#include <string>

#include "storage/Variable.h"
#include "core/ObjectSmartPointer.h"

class IntImageVariable : public Variable<std::string> {
 public:
  explicit IntImageVariable(const ObjectSmartPointer<Variable<int>>& variable);

  std::string GetValue() override;
  bool HasChanged() override;
  // The text must be a strict decimal number.
  void SetValue(std::string value) override;

  ObjectSmartPointer<Variable<int>> _variable;
};
