// The installed input receiver.
#include "app/InputReceiver.h"

namespace {

// Keeps one unowned global pointer to the current receiver, null until one is set.
InputReceiver* installedReceiver = nullptr;

}  // namespace

void SetInputReceiver(InputReceiver* receiver) { installedReceiver = receiver; }

InputReceiver* GetInputReceiver() { return installedReceiver; }
