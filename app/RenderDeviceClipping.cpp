// RenderDevice: clip rectangles made of user clip planes, given in world space.
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"

namespace {

// A corner after the world transform. Only x and y are kept, because the planes built from such
// points have no z part.
struct PlanePoint {
  float x, y;
};

// The plane (c = 0) through the side from a to b.
void PlaneThrough(const PlanePoint& a, const PlanePoint& b, float plane[4]) {
  plane[0] = b.y - a.y;
  plane[1] = a.x - b.x;
  plane[2] = 0.0f;
  plane[3] = b.x * a.y - a.x * b.y;
}

}  // namespace

// Clipping keeps the half-space where the plane equation is not negative, so all four coefficients
// are negated when the given inside point comes out below zero. The final check is strict: a point
// lying on the plane, as in a rectangle flattened by a zero scale, fails it.
void RenderDevice::OrientPlane(float plane[4], float x, float y, float z) {
  if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < 0) {
    for (int i = 0; i < 4; ++i) {
      plane[i] = -plane[i];
    }
  }
  Assert(plane[0] * x + plane[1] * y + plane[2] * z + plane[3] > 0);
}

// Adds one clip plane for each chosen side. Nested calls add to the planes already in force, so
// drawing is cut to the intersection of the open rectangles.
void RenderDevice::PushClipRect(const Rect& window, ClipSides sides) {
  Assert(window.width > 0);
  Assert(window.height > 0);
  D3DXMATRIX view;
  _d3dDevice->GetTransform(D3DTS_VIEW, &view);
  // The corners below go through the world matrix alone, so the view has to be exactly the
  // identity.
  Assert(view._11 == 1); Assert(view._12 == 0); Assert(view._13 == 0); Assert(view._14 == 0);
  Assert(view._21 == 0); Assert(view._22 == 1); Assert(view._23 == 0); Assert(view._24 == 0);
  Assert(view._31 == 0); Assert(view._32 == 0); Assert(view._33 == 1); Assert(view._34 == 0);
  Assert(view._41 == 0); Assert(view._42 == 0); Assert(view._43 == 0); Assert(view._44 == 1);
  D3DXMATRIX world;
  _d3dDevice->GetTransform(D3DTS_WORLD, &world);
  // The world matrix may turn, scale and move within the xy plane, but must not mix z with x or y
  // or bring in perspective. Otherwise a plane without z could not describe a side.
  Assert(world._14 == 0); Assert(world._24 == 0); Assert(world._34 == 0); Assert(world._44 == 1);
  Assert(world._13 == 0); Assert(world._23 == 0); Assert(world._31 == 0); Assert(world._32 == 0);

  // The corners run round the rectangle, so neighbours share a side: 1-2 is at x, 2-3 at y +
  // height, 3-4 at x + width and 4-1 at y.
  const float corners[4][2] = {{float(window.x), float(window.y)},
                               {float(window.x), float(window.y + window.height)},
                               {float(window.x + window.width), float(window.y + window.height)},
                               {float(window.x + window.width), float(window.y)}};
  PlanePoint p[4];
  for (int i = 0; i < 4; ++i) {
    float px = corners[i][0], py = corners[i][1];
    p[i] = {px * world._11 + py * world._21 + world._41, px * world._12 + py * world._22 + world._42};
  }
  float plane12[4], plane23[4], plane34[4], plane41[4];
  PlaneThrough(p[0], p[1], plane12);
  PlaneThrough(p[1], p[2], plane23);
  PlaneThrough(p[2], p[3], plane34);
  PlaneThrough(p[3], p[0], plane41);
  // Each side is oriented by a corner that is not on it, which works for turned and mirrored
  // rectangles alike.
  OrientPlane(plane12, p[2].x, p[2].y, 0);
  OrientPlane(plane23, p[3].x, p[3].y, 0);
  OrientPlane(plane34, p[0].x, p[0].y, 0);
  OrientPlane(plane41, p[1].x, p[1].y, 0);

  // The count from before this rectangle is what PopClipRect goes back to. With two sides pushed
  // and then one, the stack holds 0 and 2 while the count is 3.
  _clipPlanesStack.push(_nClipPlanes);
  if (sides.edge12) {
    Assert(_nClipPlanes < MAX_CLIP_PLANES);
    Assert(_d3dDevice->SetClipPlane(_nClipPlanes, plane12) == D3D_OK);
    ++_nClipPlanes;
  }
  if (sides.edge23) {
    Assert(_nClipPlanes < MAX_CLIP_PLANES);
    Assert(_d3dDevice->SetClipPlane(_nClipPlanes, plane23) == D3D_OK);
    ++_nClipPlanes;
  }
  if (sides.edge34) {
    Assert(_nClipPlanes < MAX_CLIP_PLANES);
    Assert(_d3dDevice->SetClipPlane(_nClipPlanes, plane34) == D3D_OK);
    ++_nClipPlanes;
  }
  if (sides.edge41) {
    Assert(_nClipPlanes < MAX_CLIP_PLANES);
    Assert(_d3dDevice->SetClipPlane(_nClipPlanes, plane41) == D3D_OK);
    ++_nClipPlanes;
  }
  // At least one side must be chosen, because a rectangle that adds no plane fails here.
  Assert(_clipPlanesStack.top() < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top() + 4);
  SetClipPlaneEnable();
}

void RenderDevice::PopClipRect() {
  Assert(_clipPlanesStack.size() > 0);
  Assert(_clipPlanesStack.top() < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top() + 4);
  // The equations stay in the device. Lowering the count switches them off through the mask, and
  // the next push overwrites their slots.
  _nClipPlanes = _clipPlanesStack.top();
  _clipPlanesStack.pop();
  SetClipPlaneEnable();
}

void RenderDevice::SetClipPlaneEnable() {
  // Bit i enables plane i, so the planes in use must fill the slots from 0 without a gap: three
  // planes give 7, none gives 0.
  DWORD mask = (1u << _nClipPlanes) - 1;
  Assert(_d3dDevice->SetRenderState(D3DRS_CLIPPLANEENABLE, mask) == D3D_OK);
}
