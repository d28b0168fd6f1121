// The decimal text view of an int variable.
#include "storage/IntImageVariable.h"

#include "core/Int.h"

// Passes reads, writes and change checks to the wrapped int variable, converting on the way: 42
// reads as "42".
IntImageVariable::IntImageVariable(const ObjectSmartPointer<Variable<int>>& variable) : _variable(variable) {}

std::string IntImageVariable::GetValue() { return Int::ToString(_variable->GetValue()); }

bool IntImageVariable::HasChanged() { return _variable->HasChanged(); }

void IntImageVariable::SetValue(std::string value) { _variable->SetValue(Int::Parse(value)); }
