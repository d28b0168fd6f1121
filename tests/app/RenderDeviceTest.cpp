// Render device creation, capability tests, fixed states, loss, reset, mode switch, fog and release.
#include <algorithm>
#include <cstdlib>

#include "core/AssertionFailed.h"
#include "app/ParticleVertexBuffer.h"
#include "platform/GLWindow.h"
#include "support/RenderDeviceFixture.h"

namespace {

using RenderDeviceTest = RenderDeviceFixture;

// The fixed states, in their order, after the capability query.
const std::vector<std::string> STATE_LINES = {
    "GetDeviceCaps()",
    "SetRenderState(D3DRS_CULLMODE, 1)",
    "SetRenderState(D3DRS_LIGHTING, 0)",
    "SetRenderState(D3DRS_ZENABLE, 1)",
    "SetRenderState(D3DRS_ZWRITEENABLE, 0)",
    "SetRenderState(D3DRS_ALPHATESTENABLE, 1)",
    "SetRenderState(D3DRS_WRAP0, 0)",
    "SetRenderState(D3DRS_FOGENABLE, 0)",
    "SetRenderState(D3DRS_FOGSTART, 0)",
    "SetRenderState(D3DRS_FOGEND, 1065353216)",
    "SetRenderState(D3DRS_FOGTABLEMODE, 3)",
    "SetRenderState(D3DRS_FOGCOLOR, 4278267789)",
};

// How many render states a creation or reset sets: every fixed state above.
size_t FixedStateCount() {
  // Finding the prefix at position 0 means the line starts with it, which leaves out the
  // capability query. Counting from the list keeps the tests below right when a fixed state is
  // added to it.
  return static_cast<size_t>(std::count_if(STATE_LINES.begin(), STATE_LINES.end(), [](const std::string& line) {
    return line.rfind("SetRenderState(", 0) == 0;
  }));
}

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
  // The head is taken by value, so appending to it does not alter the caller's list.
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::string IDENTITY_VALUES = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

std::string Values(const platform::D3DCall& call) {
  std::string text;
  for (float value : call.values) {
    // The space after each number, also after the last, has to match the trailing space in
    // IDENTITY_VALUES.
    text += testing::PrintToString(value) + " ";
  }
  return text;
}

// A plain TEST without the fixture, so no fixture setup runs before the question is asked. The
// child exits with 0 when no video driver is named and with 2 otherwise.
TEST(RenderDeviceStaticTest, StaticConstructionStartsNoVideo) {
  // A fresh process that links the engine (and so the global device) has not touched SDL video.
  EXPECT_EXIT(std::exit(std::string(platform::GetVideoDriverName()).empty() ? 0 : 2),
              testing::ExitedWithCode(0), "");
}

TEST_F(RenderDeviceTest, CreateWindowedMakesTheDeviceSetsStatesAndTheParticleBuffer) {
  // A windowed device takes over the desktop format, so this has to be set before Create(); it
  // comes back as the 23 in the expected CreateDevice line.
  _log->displayMode.Format = D3DFMT_R5G6B5;
  Render::device.Create(FAKE_WINDOW, false);
  // CreateDevice(adapter, type, flags, Windowed, width, height, format, presentation interval).
  std::vector<std::string> expected = Concat({"GetAdapterDisplayMode(0)",
                                              "CreateDevice(0, 1, 32, 1, 800, 600, 23, 0)"},
                                             STATE_LINES);
  // The particle buffer comes last, after the fixed states. Its 43200 bytes hold 1800 vertices of
  // 24 bytes.
  expected.push_back("CreateVertexBuffer(43200, 0, 322, 1, 1)");
  EXPECT_EQ(_log->Lines(), expected);
  EXPECT_EQ(particleVertexBuffer.vertexCount, 1800);
  EXPECT_EQ(particleVertexBuffer.vertices.size(), 1800u);
  EXPECT_NE(particleVertexBuffer.vertexBuffer, nullptr);
  EXPECT_EQ(Occurrences(LogText(), "Textures pow2: false conditional non-pow2: false"), 1u);
  EXPECT_FALSE(Render::device.PowerOfTwoTexturesRequired());
}

TEST_F(RenderDeviceTest, CreateFullScreenPresentsImmediately) {
  Render::device.Create(FAKE_WINDOW, true);
  ASSERT_NE(_log->Last("CreateDevice"), nullptr);
  // Compared with a window, the fourth value (windowed) is 0 and the last one, the presentation
  // interval, is 2147483648 where a window has 0.
  EXPECT_EQ(_log->Last("CreateDevice")->ToString(), "CreateDevice(0, 1, 32, 0, 800, 600, 22, 2147483648)");
}

TEST_F(RenderDeviceTest, PowerOfTwoDecisionFollowsCapsAndStorage) {
  // Power-of-two sizes are required when the device reports POW2 without the conditional
  // exception, or when storage forces them. The forcing line is logged only when the stored
  // setting changes the outcome, so the last case, already required by the caps, expects none.
  struct Case {
    DWORD textureCaps;
    bool force;
    bool required;
    const char* capsLine;
    size_t forcedLines;
  };
  const DWORD BOTH = D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
  const Case cases[] = {
      {BOTH, false, false, "Textures pow2: true conditional non-pow2: true", 0},
      {D3DPTEXTURECAPS_POW2, false, true, "Textures pow2: true conditional non-pow2: false", 0},
      {0, false, false, "Textures pow2: false conditional non-pow2: false", 0},
      {0, true, true, "Textures pow2: false conditional non-pow2: false", 1},
      {BOTH, true, true, "Textures pow2: true conditional non-pow2: true", 1},
      {D3DPTEXTURECAPS_POW2, true, true, "Textures pow2: true conditional non-pow2: false", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "caps " << c.textureCaps << " force " << c.force);
    // Empties the log file so that the occurrences counted below belong to this case alone.
    _folder.Write("log.htm", "");
    // The stored flag and the caps have to be in place before Create(), which makes the decision
    // from them.
    PermanentStorage::SetGlobalBool("force pow2", c.force);
    _log->caps.TextureCaps = c.textureCaps;
    Render::device.Create(FAKE_WINDOW, false);
    EXPECT_EQ(Render::device.PowerOfTwoTexturesRequired(), c.required);
    Render::device.Reset();  // decided and logged anew
    EXPECT_EQ(Render::device.PowerOfTwoTexturesRequired(), c.required);
    std::string text = LogText();
    // Two lines: one from Create() and one from Reset(). The forcing line doubles in the same way.
    EXPECT_EQ(Occurrences(text, c.capsLine), 2u);
    EXPECT_EQ(Occurrences(text, "Forcing pow2 by Storage"), 2 * c.forcedLines);
    // The next case creates its device anew, so this one must be gone first.
    Render::device.Release();
  }
}

TEST_F(RenderDeviceTest, ForcePow2IsStoredWithItsDefault) {
  CreateDevice();
  EXPECT_TRUE(PermanentStorage::IsGlobalNameDefined("force pow2"));
  // The fallback passed here is true, so a false result can only come from a stored value:
  // creation wrote the default.
  EXPECT_FALSE(PermanentStorage::GetGlobalBoolOrDef("force pow2", true));
}

TEST_F(RenderDeviceTest, CreateDeviceFailuresAreReportedWithTheirTexts) {
  // Three results are reported by name. Others appear as a signed decimal number, so an HRESULT
  // with its top bit set reads as negative: 0x8007000E becomes -2147024882.
  struct Case {
    HRESULT result;
    const char* text;
  };
  const Case cases[] = {
      {D3DERR_INVALIDCALL, "Error: CreateDevice returned D3DERR_INVALIDCALL\n"},
      {D3DERR_NOTAVAILABLE, "Error: CreateDevice returned D3DERR_NOTAVAILABLE\n"},
      {D3DERR_OUTOFVIDEOMEMORY, "Error: CreateDevice returned D3DERR_OUTOFVIDEOMEMORY\n"},
      {E_OUTOFMEMORY, "Error: CreateDevice return code -2147024882\n"},
      {D3DERR_DEVICELOST, "Error: CreateDevice return code -2005530520\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    _log->createDeviceResult = c.result;
    // While this scope lives, a failed check throws AssertionFailedException and does not end the
    // process, so the message can be examined and the loop can go on.
    AssertionCatchScope scope;
    try {
      Render::device.Create(FAKE_WINDOW, false);
      // Reached only if Create() returns normally, which would mean the failure went unnoticed.
      ADD_FAILURE() << "no failure reported";
    } catch (const AssertionFailedException& failure) {
      // Only the start of the message is compared, so further text may follow it.
      EXPECT_EQ(failure.Message().rfind(c.text, 0), 0u) << failure.Message();
    }
    // Nothing was created: a reset does nothing, and no state was set.
    _log->Clear();
    Render::device.Reset();
    EXPECT_TRUE(_log->calls.empty());
    // Release() is called although no device was made; it must cope with that and leave the global
    // device ready for the next Create().
    Render::device.Release();
  }
}

TEST_F(RenderDeviceTest, DevicesThatCannotBeUsedFailTheirChecks) {
  // The first three cases miss one limit each: five clip planes where six are needed, a width of
  // 512, and a height one short of 1024. The last two meet the limits exactly, so only the call
  // made to fail can stop them.
  struct Case {
    DWORD clipPlanes, maxWidth, maxHeight;
    const char* failedState;
    const char* text;
  };
  const Case cases[] = {
      {5, 2048, 2048, nullptr, "d3dCaps.MaxUserClipPlanes >= MAX_CLIP_PLANES"},
      {6, 512, 2048, nullptr, "maxTextureWidth >= 1024 && maxTextureHeight >= 1024"},
      {6, 2048, 1023, nullptr, "maxTextureWidth >= 1024 && maxTextureHeight >= 1024"},
      {6, 1024, 1024, "SetRenderState",
       "_d3dDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE) == D3D_OK"},
      {6, 1024, 1024, "GetDeviceCaps", "_d3dDevice->GetDeviceCaps(&d3dCaps) == D3D_OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Changed caps and calls set to fail stay with a log, so each case gets a fresh one. After the
    // swap the local variable keeps the previous log alive until the end of the iteration.
    auto log = std::make_shared<platform::D3DRecordLog>();
    _log.swap(log);
    // The lambda captures this and not the log, so it uses whichever log _log holds at the moment
    // a Direct3D object is created.
    platform::SetDirect3DFactory([this](UINT) { return platform::CreateRecordingDirect3D8(_log); });
    _log->caps.MaxUserClipPlanes = c.clipPlanes;
    _log->caps.MaxTextureWidth = c.maxWidth;
    _log->caps.MaxTextureHeight = c.maxHeight;
    if (c.failedState != nullptr) {
      // When SetRenderState fails, the reported check is the one for the cull mode, because that
      // is the first fixed state.
      _log->FailCall(c.failedState, D3DERR_INVALIDCALL);
    }
    AssertionCatchScope scope;
    try {
      Render::device.Create(FAKE_WINDOW, false);
      ADD_FAILURE() << "no failure reported";
    } catch (const AssertionFailedException& failure) {
      // The newline at the end of the expected text makes sure the whole expression matches and
      // not just its beginning.
      EXPECT_EQ(failure.Message().rfind(std::string("Assertion failed: ") + c.text + "\n", 0), 0u)
          << failure.Message();
    }
    // Some of these checks fail after the device exists, so the partly set up device has to be
    // released before the next case.
    Render::device.Release();
  }
}

TEST_F(RenderDeviceTest, ResetBeforeCreateChangesNothing) {
  Render::device.Reset();
  EXPECT_TRUE(_log->calls.empty());
}

TEST_F(RenderDeviceTest, ResetRepeatsTheStatesAndLeavesIdentityTransforms) {
  CreateDevice();
  Render::device.Begin2D();
  Render::device.End2D();
  // The creation and the 2D bracket are finished here; clearing leaves only the calls of Reset()
  // to compare.
  _log->Clear();
  Render::device.Reset();
  // The device reset has to come before the states, since resetting a Direct3D device loses the
  // states set on it.
  std::vector<std::string> expected = Concat({"Reset(1, 800, 600, 22, 0)"}, STATE_LINES);
  for (const char* transform : {"D3DTS_WORLD", "D3DTS_PROJECTION", "D3DTS_TEXTURE0"}) {
    expected.push_back(std::string("SetTransform(") + transform + ")");
  }
  EXPECT_EQ(_log->Lines(), expected);
  for (D3DTRANSFORMSTATETYPE state : {D3DTS_WORLD, D3DTS_PROJECTION, D3DTS_TEXTURE0}) {
    D3DXMATRIX matrix, identity;
    D3DXMatrixIdentity(&identity);
    // The logged lines name the transform but not its values, so the matrices are read back from
    // the device.
    Render::device._d3dDevice->GetTransform(state, &matrix);
    EXPECT_EQ(matrix, identity) << platform::TransformStateName(state);
  }
}

TEST_F(RenderDeviceTest, SetWindowedSwitchesThePresentation) {
  CreateDevice();
  // The order of the cases matters, since each starts from the presentation the previous one left:
  // 7 follows 0 and stays full screen, -1 follows 1 and stays windowed. The device is reset in all
  // four.
  struct Case {
    int windowed;
    const char* reset;
  };
  // A value other than 0 or 1 leaves the present parameters as they were.
  const Case cases[] = {{0, "Reset(0, 800, 600, 22, 2147483648)"},
                        {7, "Reset(0, 800, 600, 22, 2147483648)"},
                        {1, "Reset(1, 800, 600, 22, 0)"},
                        {-1, "Reset(1, 800, 600, 22, 0)"}};
  for (const Case& c : cases) {
    _log->Clear();
    Render::device.SetWindowed(c.windowed);
    ASSERT_NE(_log->Last("Reset"), nullptr);
    EXPECT_EQ(_log->Last("Reset")->ToString(), c.reset);
    // Every switch goes through a full reset, so all fixed states are set again and the last
    // transform written is the identity.
    EXPECT_EQ(_log->Count("SetRenderState"), FixedStateCount());
    EXPECT_EQ(Values(*_log->Last("SetTransform")), IDENTITY_VALUES);
  }
}

TEST_F(RenderDeviceTest, LossIsReportedAndANotResetDeviceIsReset) {
  CreateDevice();
  // A lost device is reported and left alone, as it cannot be reset yet. One that is ready for a
  // reset is reset within IsDeviceLost() itself, so the caller hears false and can draw on.
  // Another error counts as not lost and triggers nothing.
  struct Case {
    HRESULT level;
    bool lost;
    size_t resets;
  };
  const Case cases[] = {{D3D_OK, false, 0},
                        {D3DERR_DEVICELOST, true, 0},
                        {D3DERR_DEVICENOTRESET, false, 1},
                        {D3DERR_INVALIDCALL, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    _log->Clear();
    _log->cooperativeLevel = c.level;
    EXPECT_EQ(Render::device.IsDeviceLost(), c.lost);
    // The state of the device is asked before anything else happens, so a reset can only be the
    // answer to it.
    EXPECT_EQ(_log->Names().front(), "TestCooperativeLevel");
    EXPECT_EQ(_log->Count("Reset"), c.resets);
    // Either no state is set, or the complete fixed list once.
    EXPECT_EQ(_log->Count("SetRenderState"), FixedStateCount() * c.resets);
  }
}

TEST_F(RenderDeviceTest, TheFogColourReadsBackAsItsComponents) {
  struct Case {
    const char* what;
    const Color* set;       // given to SetFogColor after creation, or none
    const char* stateLine;  // the render state that setting it makes
    int red, green, blue, alpha;
  };
  const Color chosen(10, 20, 30, 40);
  // Alpha, red, green and blue are packed from the top byte down: 40, 10, 20, 30 become 0x28,
  // 0x0A, 0x14, 0x1E. The string is a named local because the case table keeps a pointer into it.
  const std::string chosenLine = "SetRenderState(D3DRS_FOGCOLOR, " + std::to_string(0x280A141Eu) + ")";
  const Case cases[] = {
      {"the fixed colour of a new device", nullptr, nullptr, 1, 47, 141, 255},
      {"a colour set", &chosen, chosenLine.c_str(), 10, 20, 30, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateDevice();
    // Without a colour to set, the case reads the fixed one from creation: 4278267789 is
    // 0xFF012F8D, that is 1, 47, 141 with alpha 255.
    if (c.set != nullptr) {
      Render::device.SetFogColor(*c.set);
      ASSERT_NE(_log->Last("SetRenderState"), nullptr);
      EXPECT_EQ(_log->Last("SetRenderState")->ToString(), c.stateLine);
    }
    // Starts at zero, a value no case expects, so a component that GetFogColor() leaves unwritten
    // is noticed.
    Color back(0, 0, 0, 0);
    Render::device.GetFogColor(back);
    EXPECT_EQ(back.red, c.red);
    EXPECT_EQ(back.green, c.green);
    EXPECT_EQ(back.blue, c.blue);
    EXPECT_EQ(back.alpha, c.alpha);
    // Each case creates its own device, and a colour set in one must not carry over into the next.
    Render::device.Release();
  }
}

TEST_F(RenderDeviceTest, ReleaseLetsGoOfTheDeviceAndThenTheDirect3DObject) {
  CreateDevice();
  Render::device.Release();
  std::vector<std::string> names = _log->Names();
  // An assertion and not an expectation, because the lines below index into the two entries. The
  // exact count also shows that Release() makes no other device calls.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Release");
  EXPECT_EQ(names[1], "IDirect3D8::Release");
  EXPECT_EQ(_log->calls[0].args[0], 0);
  EXPECT_EQ(_log->calls[1].args[0], 0);
  // Released: a reset does nothing.
  _log->Clear();
  Render::device.Reset();
  EXPECT_TRUE(_log->calls.empty());
}

}  // namespace
