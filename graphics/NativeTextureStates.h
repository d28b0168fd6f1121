// The stage-0 filter, address and colour-operation states that a native texture sets before each draw.
#pragma once

#include "core/Object.h"
#include "graphics/DeviceAddress.h"

// Each holds the address of the render device's device pointer and reads the device through it at
// every use, so a device made again after the texture is seen.
class NativeTextureFilter : public virtual Interface {
 public:
  explicit NativeTextureFilter(IDirect3DDevice8** device) : _device(device) {}
  virtual void Apply() = 0;

 protected:
  DeviceAddress _device;
};

class NativeTexturePointFilter : public NativeTextureFilter {
 public:
  using NativeTextureFilter::NativeTextureFilter;
  void Apply() override;
};

class NativeTextureLinearFilter : public NativeTextureFilter {
 public:
  using NativeTextureFilter::NativeTextureFilter;
  void Apply() override;
};

class NativeTextureAddress : public virtual Interface {
 public:
  explicit NativeTextureAddress(IDirect3DDevice8** device) : _device(device) {}
  // Both modes switch on the two-component texture transform, so the device's texture matrix applies.
  virtual void Apply() = 0;
  // Checks one texture coordinate pair that a caller gives.
  virtual void CheckUV(float u, float v) = 0;

 protected:
  DeviceAddress _device;
};

// Coordinates may overshoot 1 by 1/2048, for callers that compute an edge with rounding error.
class NativeTextureClampAddress : public NativeTextureAddress {
 public:
  using NativeTextureAddress::NativeTextureAddress;
  void Apply() override;
  void CheckUV(float u, float v) override;
};

// Every coordinate is accepted; values beyond 0..1 repeat the image.
class NativeTextureWrapAddress : public NativeTextureAddress {
 public:
  using NativeTextureAddress::NativeTextureAddress;
  void Apply() override;
  void CheckUV(float u, float v) override;
};

// Colour argument 2 and both alpha arguments keep the device defaults (current colour, texture as
// alpha argument 1), which at stage 0 means the vertex colour.
class NativeTextureColorOp : public virtual Interface {
 public:
  explicit NativeTextureColorOp(IDirect3DDevice8** device) : _device(device) {}
  virtual void Apply() = 0;

 protected:
  DeviceAddress _device;
};

class NativeTextureModulateColorOp : public NativeTextureColorOp {
 public:
  using NativeTextureColorOp::NativeTextureColorOp;
  void Apply() override;
};

class NativeTextureAddColorOp : public NativeTextureColorOp {
 public:
  using NativeTextureColorOp::NativeTextureColorOp;
  void Apply() override;
};

// The drawn alpha is the vertex alpha alone; the texture's alpha is ignored.
class NativeTextureNoAlphaColorOp : public NativeTextureColorOp {
 public:
  using NativeTextureColorOp::NativeTextureColorOp;
  void Apply() override;
};
