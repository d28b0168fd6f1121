// LongLifeParentControl: shows a control borrowed from a LongLifeStorageControl and hands it back when it dies.
#pragma once

#include "controls/LongLifeStorageControl.h"
#include "gui/SingleChildControl.h"

// "storage"/"receiverName" names the storage, which must be registered before this control is built.
// The child has no parent: its position is a screen position, wherever this control stands.
class LongLifeParentControl : public SingleChildControl {
 public:
  LongLifeParentControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Gives the child back to the storage, or just releases it when the storage is gone already.
  ~LongLifeParentControl() noexcept(false) override;

 private:
  WeakObjectSmartPointer<LongLifeStorageControl> _storage;  // null when the receiver is of another class
};
