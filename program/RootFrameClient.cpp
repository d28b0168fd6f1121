// The frame loop's calls into the control tree and the resources.
#include "program/RootFrameClient.h"

#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"

void RootFrameClient::BeginRun() { Core::effectObserver.JoinControllers(); }

void RootFrameClient::Update(float step) { Core::rootContainer->Update(step); }

void RootFrameClient::Draw() { Core::rootContainer->Draw(); }

std::string RootFrameClient::PausedText() { return Core::resourceManager.GetString("Paused"); }

bool RootFrameClient::HasTree() { return Core::rootContainer != nullptr; }
