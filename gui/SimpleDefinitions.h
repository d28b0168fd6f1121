// The small definitions that act when they are created and destroyed: messages, a sample, player variables.
#pragma once

#include <string>

#include "gui/Definition.h"
#include "gui/ReceiverAndMessage.h"

// Sends "construction" while its owner is being built and "destruction" when it is destroyed.
class CreationMessageDefinition : public Definition {
 public:
  explicit CreationMessageDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~CreationMessageDefinition() noexcept(false) override;

  ObjectSmartPointer<ReceiverAndMessage> destruction;
};

// Plays the sample "name" once, at its default volume, when created.
class PlaySampleDefinition : public Definition {
 public:
  explicit PlaySampleDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~PlaySampleDefinition() noexcept(false) override = default;
};

// Removes the active player's variable when destroyed.
class UndefVariableDefinition : public Definition {
 public:
  explicit UndefVariableDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~UndefVariableDefinition() noexcept(false) override;

  std::string name;
};

// The active player's string variable exists, with the given value, while the definition lives.
class DefUndefVariableDefinition : public Definition {
 public:
  explicit DefUndefVariableDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~DefUndefVariableDefinition() noexcept(false) override;

  std::string name;
};

// Removes the active player's variable when that player has it. Another player may have become
// active since the variable was defined (or the variable was removed meanwhile): then a log line
// says so, and neither the game ends nor another player's data goes.
void UndefLocalNameIfDefined(const std::string& name);
