// Stage-0 states of native textures, in the order each Apply sets them, and the clamp coordinate check.
#include "graphics/NativeTextureStates.h"

#include "core/AssertionFailed.h"

namespace {

// Sets the stage-0 states behind the filter, address and colour-operation choices. Each Apply
// hands its constants to the helper of its kind. The three kinds touch separate states, so none
// undoes another, and none sets the colour argument that the loader chooses.
void SetStage0(const DeviceAddress& device, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  device->SetTextureStageState(0, type, value);
}

void SetFilter(const DeviceAddress& device, DWORD filter) {
  SetStage0(device, D3DTSS_MAGFILTER, filter);
  SetStage0(device, D3DTSS_MINFILTER, filter);
  // The textures have a single level, so there is no other level to choose or blend.
  SetStage0(device, D3DTSS_MIPFILTER, D3DTEXF_NONE);
}

void SetAddress(const DeviceAddress& device, DWORD address) {
  SetStage0(device, D3DTSS_ADDRESSU, address);
  SetStage0(device, D3DTSS_ADDRESSV, address);
  SetStage0(device, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

void SetOperations(const DeviceAddress& device, DWORD colorOp, DWORD alphaOp) {
  SetStage0(device, D3DTSS_COLOROP, colorOp);
  SetStage0(device, D3DTSS_ALPHAOP, alphaOp);
}

}  // namespace

void NativeTexturePointFilter::Apply() { SetFilter(_device, D3DTEXF_POINT); }

void NativeTextureLinearFilter::Apply() { SetFilter(_device, D3DTEXF_LINEAR); }

void NativeTextureClampAddress::Apply() { SetAddress(_device, D3DTADDRESS_CLAMP); }

// Both ends are included: 1.0004 passes, while 1.001 and any negative value fail.
void NativeTextureClampAddress::CheckUV(float u, float v) {
  // Written so that a NaN fails too.
  Assert(0.0f <= u && u <= 1.0f + 1.0f / 2048);
  Assert(0.0f <= v && v <= 1.0f + 1.0f / 2048);
}

void NativeTextureWrapAddress::Apply() { SetAddress(_device, D3DTADDRESS_WRAP); }

void NativeTextureWrapAddress::CheckUV(float, float) {}

void NativeTextureModulateColorOp::Apply() { SetOperations(_device, D3DTOP_MODULATE, D3DTOP_MODULATE); }

// Only the colours are added. Alpha is still multiplied, so transparent texels stay transparent.
void NativeTextureAddColorOp::Apply() { SetOperations(_device, D3DTOP_ADD, D3DTOP_MODULATE); }

void NativeTextureNoAlphaColorOp::Apply() { SetOperations(_device, D3DTOP_MODULATE, D3DTOP_SELECTARG2); }
