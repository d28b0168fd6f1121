// The small definitions: what each does at its creation and at its destruction.
#include "gui/SimpleDefinitions.h"

#include "app/SoundSystem.h"
#include "core/HtmlLog.h"
#include "storage/PermanentStorage.h"

// Ties an action to the life of a definition: the constructors read their element and act or store
// what the end will need, and the destructors act on what was stored, with no element to read by
// then. Both variable definitions remove their name through UndefLocalNameIfDefined, which looks
// at whichever player is active at that moment.
CreationMessageDefinition::CreationMessageDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  ObjectSmartPointer<ReceiverAndMessage> construction(new ReceiverAndMessage(xe->GetRequiredChild("construction")));
  destruction = ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(xe->GetRequiredChild("destruction")));
  // Sent after both children have been read, so nothing goes out while the element is still being
  // read.
  construction->Send();
}

CreationMessageDefinition::~CreationMessageDefinition() noexcept(false) {
  destruction->Send();
  destruction = ObjectSmartPointer<ReceiverAndMessage>();
}

PlaySampleDefinition::PlaySampleDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  Sound::soundSystem.PlaySample(xe->GetStringAttribute("name"));
}

UndefVariableDefinition::UndefVariableDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  name = xe->GetRequiredChild("variable")->GetStringAttribute("name");
}

UndefVariableDefinition::~UndefVariableDefinition() noexcept(false) { UndefLocalNameIfDefined(name); }

DefUndefVariableDefinition::DefUndefVariableDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  WeakObjectSmartPointer<XmlElement> variable = xe->GetRequiredChild("variable");
  name = variable->GetStringAttribute("name");
  PermanentStorage::SetLocalString(name, variable->GetStringAttribute("value"));
}

DefUndefVariableDefinition::~DefUndefVariableDefinition() noexcept(false) { UndefLocalNameIfDefined(name); }

void UndefLocalNameIfDefined(const std::string& name) {
  // With two definitions of one name, the first destroyed removes the variable and the second ends
  // at the log line.
  if (PermanentStorage::IsLocalNameDefined(name)) {
    PermanentStorage::UndefLocalName(name);
  } else {
    Core::log.Write("Variable " + name + " of the active player is already gone; nothing to remove");
  }
}
