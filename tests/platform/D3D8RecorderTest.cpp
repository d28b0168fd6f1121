// The recording device: its call log, its copies of vertices and the failures it can be told to give.
#include <gtest/gtest.h>

#include <cmath>

#include "TestVertex.h"
#include "platform/D3D8.h"
#include "platform/D3D8Recorder.h"
#include "platform/D3DX8.h"

namespace {

using platform::D3DRecordLog;
using platformtest::FVF;
using platformtest::Vertex;

// Each test drives a recording Direct3D 8 device through the ordinary COM interfaces and then
// checks the returned codes, the states read back and the log that the device shares with the
// fixture. SetUp must install the recording factory before it calls Direct3DCreate8; a test then
// calls Create() when it wants a device. TearDown releases in the reverse order and puts the
// former factory back. Tests also write to the log beforehand to choose which result a call gives.
// The matrix test at the end needs no device and stands outside the fixture.
class D3D8RecorderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this, so the factory must not outlive the fixture; the returned former
    // one is kept for TearDown to restore.
    _previous = platform::SetDirect3DFactory(
        [this](UINT) { return platform::CreateRecordingDirect3D8(_log); });
    _d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(_d3d, nullptr);
  }
  void TearDown() override {
    // Null when creation failed, or when a test released the device itself and cleared the
    // pointer.
    if (_device != nullptr) {
      _device->Release();
    }
    _d3d->Release();
    platform::SetDirect3DFactory(_previous);
  }
  // Returns the code instead of asserting, so that tests can also expect a failure. A second call
  // after a success would overwrite _device and lose its reference.
  HRESULT Create() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    return _d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                              D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &_device);
  }

  std::shared_ptr<D3DRecordLog> _log = std::make_shared<D3DRecordLog>();
  platform::Direct3DFactory _previous;
  IDirect3D8* _d3d = nullptr;
  IDirect3DDevice8* _device = nullptr;
};

TEST_F(D3D8RecorderTest, RecordsCallsInOrderWithTheirArguments) {
  ASSERT_EQ(Create(), D3D_OK);
  // Drops the lines logged by creation, so that the expected list can start at CreateTexture.
  _log->Clear();
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(_device->CreateTexture(4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  _device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  _device->SetTexture(0, texture);
  _device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  _device->SetVertexShader(FVF);
  _device->SetTexture(0, nullptr);
  EXPECT_EQ(texture->Release(), 0u);
  // Objects appear as numbers, here 1 for the texture, and null as 0. 322 is 0x142: position,
  // diffuse colour and one texture coordinate set. The first Release line comes from unbinding the
  // texture, which gives up the device's reference and leaves a count of 1; the second is the
  // test's own and leaves 0.
  const std::vector<std::string> expected = {
      "CreateTexture(4, 2, 1, 0, 21, 1, 1)", "SetRenderState(D3DRS_ZWRITEENABLE, 0)",
      "SetTexture(0, 1)",                    "SetTextureStageState(0, D3DTSS_COLOROP, 7)",
      "SetVertexShader(322)",                "SetTexture(0, 0)",
      "IDirect3DTexture8::Release(1, 1)",    "IDirect3DTexture8::Release(1, 0)"};
  EXPECT_EQ(_log->Lines(), expected);
}

TEST_F(D3D8RecorderTest, KeepsCopiesOfTheDrawnVertices) {
  ASSERT_EQ(Create(), D3D_OK);
  _device->SetVertexShader(FVF);
  Vertex quad[4] = {{10, 20, 0, 0xFFFFFFFF, 0, 0}, {40, 20, 0, 0xFFFFFFFF, 1, 0},
                    {10, 60, 0, 0x80FFFFFF, 0, 1}, {40, 60, 0, 0x80FFFFFF, 1, 1}};
  // A strip of 2 triangles uses 2 + 2 = 4 vertices, which is how many the record must hold.
  ASSERT_EQ(_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
  quad[0].x = -1;  // the record must not see later changes of the caller's array
  const platform::D3DCall* draw = _log->Last("DrawPrimitiveUP");
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->ToString(), "DrawPrimitiveUP(5, 2, 24)");
  std::vector<Vertex> vertices = draw->VerticesAs<Vertex>();
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[0].x, 10.0f);
  EXPECT_EQ(vertices[3].y, 60.0f);
  EXPECT_EQ(vertices[2].diffuse, 0x80FFFFFFu);
}

TEST_F(D3D8RecorderTest, DrawsFromAVertexBuffer) {
  ASSERT_EQ(Create(), D3D_OK);
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(_device->CreateVertexBuffer(6 * 24, 0, FVF, D3DPOOL_MANAGED, &buffer), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(buffer->Lock(0, 6 * 24, &data, 0), D3D_OK);
  for (int i = 0; i < 6; ++i) {
    // x carries the index, so a vertex read back tells which one it was.
    Vertex vertex{static_cast<float>(i), 0, 0, 0xFFFFFFFF, 0, 0};
    std::memcpy(data + i * 24, &vertex, 24);
  }
  buffer->Unlock();
  _device->SetVertexShader(FVF);
  _device->SetStreamSource(0, buffer, 24);
  ASSERT_EQ(_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  // Starting at vertex 1, two triangles need vertices 1 to 6, but the buffer ends at 5.
  EXPECT_EQ(_device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2), D3DERR_INVALIDCALL);  // past the end
  // The refused draw must not take the place of the good one: x of the sixth vertex is 5 for a
  // start at 0 and would be 6 for a start at 1.
  std::vector<Vertex> drawn = _log->Last("DrawPrimitive")->VerticesAs<Vertex>();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[5].x, 5.0f);
  // Unbinding gives up the device's reference; without it the Release below would not return 0.
  _device->SetStreamSource(0, nullptr, 0);
  EXPECT_EQ(buffer->Release(), 0u);
}

TEST_F(D3D8RecorderTest, CreateDeviceFailsWithTheCodeItIsGiven) {
  for (HRESULT code : {D3DERR_INVALIDCALL, D3DERR_NOTAVAILABLE, D3DERR_OUTOFVIDEOMEMORY, E_OUTOFMEMORY}) {
    _log->createDeviceResult = code;
    _device = reinterpret_cast<IDirect3DDevice8*>(&_log);  // must be overwritten with null
    EXPECT_EQ(Create(), code);
    // TearDown relies on this null too, since it calls Release on whatever else is left here.
    EXPECT_EQ(_device, nullptr);
  }
  // Refused creations are logged as well, one for each code in the loop.
  EXPECT_EQ(_log->Count("CreateDevice"), 4u);
  EXPECT_LT(D3DERR_NOTAVAILABLE, 0);  // failure codes are negative 32-bit numbers
}

TEST_F(D3D8RecorderTest, CooperativeLevelIsWhatTheTestSays) {
  ASSERT_EQ(Create(), D3D_OK);
  for (HRESULT level : {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET, D3D_OK}) {
    _log->cooperativeLevel = level;
    EXPECT_EQ(_device->TestCooperativeLevel(), level);
  }
  EXPECT_EQ(_log->Count("TestCooperativeLevel"), 3u);
}

TEST_F(D3D8RecorderTest, AFailedCallLeavesTheStateAsItWas) {
  ASSERT_EQ(Create(), D3D_OK);
  const float first[4] = {1, 0, 0, -10}, second[4] = {0, 1, 0, -20};
  ASSERT_EQ(_device->SetClipPlane(0, first), D3D_OK);
  _log->FailCall("SetClipPlane", D3DERR_INVALIDCALL);
  EXPECT_EQ(_device->SetClipPlane(0, second), D3DERR_INVALIDCALL);
  float plane[4];
  ASSERT_EQ(_device->GetClipPlane(0, plane), D3D_OK);
  // -10 belongs to the first plane; -20 would mean that the failed call had stored its argument.
  EXPECT_EQ(plane[3], -10.0f);
  EXPECT_EQ(_device->SetClipPlane(6, first), D3DERR_INVALIDCALL);  // the caps give six planes
}

TEST_F(D3D8RecorderTest, KeepsStatesAndTransformsAndResetRestoresTheDefaults) {
  ASSERT_EQ(Create(), D3D_OK);
  D3DXMATRIX translation, scaling, read;
  D3DXMatrixTranslation(&translation, 5, 6, 0);
  D3DXMatrixScaling(&scaling, 2, 2, 1);
  _device->SetTransform(D3DTS_WORLD, &translation);
  _device->MultiplyTransform(D3DTS_WORLD, &scaling);  // the new matrix goes in front
  _device->GetTransform(D3DTS_WORLD, &read);
  // With row vectors the scaling acts first and the move after it, so _41 stays 5; the opposite
  // order would scale the move and give 10.
  EXPECT_EQ(read, scaling * translation);
  EXPECT_EQ(read._41, 5.0f);
  _device->SetRenderState(D3DRS_FOGCOLOR, 0xFF012F8D);
  _device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  DWORD value = 0;
  _device->GetRenderState(D3DRS_FOGCOLOR, &value);
  EXPECT_EQ(value, 0xFF012F8Du);
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 800;
  parameters.BackBufferHeight = 600;
  // Depth writing was switched off and the world matrix changed above, so the defaults read below
  // can only come from the reset.
  ASSERT_EQ(_device->Reset(&parameters), D3D_OK);
  _device->GetRenderState(D3DRS_ZWRITEENABLE, &value);
  EXPECT_EQ(value, static_cast<DWORD>(TRUE));
  _device->GetTransform(D3DTS_WORLD, &read);
  D3DXMATRIX identity;
  EXPECT_EQ(read, *D3DXMatrixIdentity(&identity));
}

TEST_F(D3D8RecorderTest, StageZeroTakesItsSecondArgumentsFromTheCurrentColourAndItsAlphaFromTheTexture) {
  ASSERT_EQ(Create(), D3D_OK);
  struct Case {
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
  };
  // Drawing code that sets only the first colour argument relies on these.
  const Case cases[] = {{D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_CURRENT},
                        {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_CURRENT}};
  // The first pass reads a new device. The second first sets all four arguments to D3DTA_TFACTOR,
  // which none of the cases expects, so that a reset that restored nothing would show.
  for (bool afterReset : {false, true}) {
    if (afterReset) {
      for (const Case& c : cases) {
        _device->SetTextureStageState(0, c.type, D3DTA_TFACTOR);
      }
      D3DPRESENT_PARAMETERS parameters{};
      parameters.BackBufferWidth = 800;
      parameters.BackBufferHeight = 600;
      ASSERT_EQ(_device->Reset(&parameters), D3D_OK);
    }
    for (const Case& c : cases) {
      // 99 matches no expected value, so a getter that returns D3D_OK without writing is caught.
      DWORD value = 99;
      ASSERT_EQ(_device->GetTextureStageState(0, c.type, &value), D3D_OK);
      EXPECT_EQ(value, c.value) << platform::TextureStageStateName(c.type) << (afterReset ? " after a reset" : "");
    }
  }
}

TEST_F(D3D8RecorderTest, TexturesKeepTheirPixelsAndOutliveTheDevice) {
  ASSERT_EQ(Create(), D3D_OK);
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(_device->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Two pixels of 4 bytes each, with no padding; index 3 below is therefore the second pixel of
  // the second row.
  EXPECT_EQ(locked.Pitch, 8);
  static_cast<D3DCOLOR*>(locked.pBits)[3] = 0x12345678;
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  texture->UnlockRect(0);
  // The count reaches 0 although the texture is still alive, so the texture holds no counted
  // reference to the device.
  EXPECT_EQ(_device->Release(), 0u);
  // Keeps TearDown from releasing the device a second time.
  _device = nullptr;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(static_cast<D3DCOLOR*>(locked.pBits)[3], 0x12345678u);
  texture->UnlockRect(0);
  EXPECT_EQ(texture->Release(), 0u);
}

TEST(D3DX8Test, MatricesActOnRowVectors) {
  D3DXMATRIX rotation, translation, both;
  D3DXVECTOR3 zAxis(0, 0, 2);  // not unit length: the axis is normalised
  D3DXMatrixRotationAxis(&rotation, &zAxis, 3.14159265f / 2);
  D3DXMatrixTranslation(&translation, 10, 0, 0);
  // A row vector times the matrix sums rows: for (1, 0, 0, 1), x is _11 + _41 = 0 + 10 and y is
  // _12 + _42 = 1 + 0. Moving first would give (11, 0) and then, turned, (0, 11).
  D3DXMatrixMultiply(&both, &rotation, &translation);  // rotate first, then move
  // The point (1, 0, 0, 1) goes to (0, 1) by the rotation and then to (10, 1).
  EXPECT_NEAR(both._11 + both._41, 10.0f, 1e-5f);
  EXPECT_NEAR(both._12 + both._42, 1.0f, 1e-5f);
}

}  // namespace
