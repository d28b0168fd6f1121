// D3DX 8-shaped matrix helpers.
#include "platform/D3DX8.h"

#include <cmath>

// Builds and combines 4x4 matrices laid out for row vectors, so a translation sits in the fourth
// row. The builders overwrite all sixteen elements of the caller's matrix and return the same
// pointer, so that calls can be nested; none of them checks a pointer for null. The product
// operator goes through D3DXMatrixMultiply, which keeps one order of factors for both.
D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                       float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                       float m43, float m44)
    : D3DMATRIX{{{m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44}}} {}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const {
  D3DXMATRIX result;
  D3DXMatrixMultiply(&result, this, &other);
  return result;
}

// Exact comparison without a tolerance: 0.0f equals -0.0f, and a matrix that holds a NaN differs
// even from itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (m[r][c] != other.m[r][c]) {
        return false;
      }
    }
  }
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  return D3DXMatrixScaling(out, 1.0f, 1.0f, 1.0f);
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
  float length = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
  float x = axis->x, y = axis->y, z = axis->z;
  // An axis of length zero is not divided: x, y and z stay 0 and the result scales by cos(angle)
  // instead of rotating.
  if (length > 0.0f) {
    x /= length;
    y /= length;
    z /= length;
  }
  float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  *out = D3DXMATRIX(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,
                    t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,
                    t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,
                    0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2) {
  // Collected in a local, since out may be m1 or m2 and later elements still read their old
  // values.
  D3DXMATRIX result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      result.m[r][c] = m1->m[r][0] * m2->m[0][c] + m1->m[r][1] * m2->m[1][c] +
                       m1->m[r][2] * m2->m[2][c] + m1->m[r][3] * m2->m[3][c];
    }
  }
  *out = result;
  return out;
}
