// LongLifeStorageControl: keeps a control handed back by a dying LongLifeParentControl for a new one.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Parents find it by its receiver name ("messageReceiver"/"name"); it handles no message. A child
// handed back survives the next update and is dropped by the one after, unless a parent takes it
// first. A stored child is neither drawn, updated nor given input, and has no parent.
class LongLifeStorageControl : public MouseTransparentControl, public MessageReceiver {
 public:
  // Reads "template"/"name": the template of fresh children.
  LongLifeStorageControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  // Counts the stored child's updates; dt is not used.
  void Update(float dt) override;

  // The stored child, or else a fresh parentless instance of the template; the storage keeps nothing.
  ObjectSmartPointer<Control> TakeChild();
  // Replaces (and releases) any child stored before.
  void StoreChild(ObjectSmartPointer<Control> child);

  WeakObjectSmartPointer<Control> GetStoredChild() const { return _child; }
  int GetFramesToLive() const { return _framesToLive; }

 private:
  std::string _templateName;
  ObjectSmartPointer<Control> _child;  // null when none is stored
  int _framesToLive;                   // updates left for _child; 0 exactly when none is stored
};
