// The installed frame client.
#include "app/FrameClient.h"

#include "core/AssertionFailed.h"

namespace {

// Holds the one client the loop uses; setting another replaces it, and the getter asserts it is
// set.
FrameClient* installedClient = nullptr;

}  // namespace

void SetFrameClient(FrameClient* client) { installedClient = client; }

FrameClient& GetFrameClient() {
  Assert(installedClient != nullptr);
  return *installedClient;
}
