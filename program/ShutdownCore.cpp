// The engine's shutdown: the layers above the program shell are taken down from the top.
#include "program/ShutdownCore.h"

#include "app/Controllers.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"

void ShutdownCore() {
  // The controls hold textures and receivers, so the tree goes first and the check comes last.
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  // Controllers that end with their controls (a layered animation's player) go with them.
  Core::controllerManager.DeleteFinished();
  Core::resourceManager.Clear();
  Core::particleLibrary.Clear();
  ClearParticleTextures();
  Render::device.Release();
  Sound::soundSystem.Free();
  MessageServer::CheckNoReceivers();
}
