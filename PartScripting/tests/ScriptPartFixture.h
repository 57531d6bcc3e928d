// A part document whose sketches lie in the plane z = 0, seen by the tests
// as a script sees it: the part's shape factory (ZYLMOShapeFactory), the
// sketches' ZYLMOSketch, the exits a recorder registers (exit numbers seen,
// an after-exit that replaces one status) and the trace lines written to
// "PartAutomation".
#ifndef ScriptPartFixture_h
#define ScriptPartFixture_h

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTrace.h"

using ScriptCorners = std::vector<std::pair<double, double>>;

// What the exits saw.
struct ScriptExits {
  // Exit numbers in the order of the calls, one entry for each call.
  std::vector<int> _before;
  std::vector<int> _after;
  int _replaceExit = 0;  // 0: none
  HRESULT _replacement = S_OK;
  // One instance serves the whole process, because the exits are registered as plain functions and
  // get no pointer to the test.
  static ScriptExits& Get() {
    static ScriptExits exits;
    return exits;
  }
  static void Before(ZYLBaseUnknown*, int iExit, void**, void* const*, size_t) { Get()._before.push_back(iExit); }
  static void After(ZYLBaseUnknown*, int iExit, void*, HRESULT* ioStatus, void* const*, size_t) {
    Get()._after.push_back(iExit);
    // The number is recorded first, so a call whose status is replaced is still seen. With
    // _replaceExit = 7 and _replacement = E_FAIL, exit 7 reports E_FAIL and the others keep their
    // own status.
    if (iExit == Get()._replaceExit) *ioStatus = Get()._replacement;
  }
};

class ScriptPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    PrtFactory()->OpenCatalog();
    // What an earlier test recorded is dropped before the exits are registered; the calls made
    // above, while the part was set up, are not recorded.
    ScriptExits::Get() = ScriptExits{};
    ZYLSetCallExits(&ScriptExits::Before, &ScriptExits::After);
  }
  void TearDown() override {
    // The exits go first, so nothing done by the rest of the teardown is recorded.
    ZYLSetCallExits(nullptr, nullptr);
    // A test that failed before reading its trace still holds the capture of stderr, and
    // googletest allows only one at a time.
    StopTrace();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // TearDown also runs after a SetUp that failed, when there may be no session to delete.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  ZYLIPrtFactory_var PrtFactory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  ZYLSpecObject* PartFeature() { return part->GetPart(); }
  // The part's shape factory, as a script asks for it.
  ZYLMOShapeFactory_var ShapeFactory() {
    return ZYLMOShapeFactory_var(static_cast<ZYLBaseUnknown*>(PartFeature()));
  }
  // A sketch of that polygon (z = iZ), updated.
  ZYLISpecObject_var SketchFeature(const ScriptCorners& iCorners, double iZ = 0) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
    // The modulo closes the polygon: with four corners the last line runs from point 3 to point 0.
    // Without corners the loop does not run and nothing is divided by zero.
    for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
    sketch->Update();
    return sketch;
  }
  ZYLMOSketch_var Sketch(const ScriptCorners& iCorners = kSquare, double iZ = 0) {
    return ZYLMOSketch_var(SketchFeature(iCorners, iZ).Get());
  }
  // The features of the part's main body.
  std::vector<ZYLSpecObject*> MainFeatures() {
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    // A part without a main tool counts as having no features.
    return tool ? tool->GetFeatures() : std::vector<ZYLSpecObject*>{};
  }
  int FeaturesOfType(const char* iType) {
    int n = 0;
    for (ZYLSpecObject* feature : MainFeatures())
      if (ZYLISpecObject_var(feature)->IsSubTypeOf(iType)) ++n;
    return n;
  }

  // Trace lines of "PartAutomation" written between StartTrace and
  // TraceLines.
  void StartTrace() {
    // The variable is set before the switches are read again, which is what makes the change take
    // effect.
    setenv("ZYLTRACE", "PartAutomation", 1);
    ZYLTrace::ReadSwitches();
    testing::internal::CaptureStderr();
    _tracing = true;
  }
  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    // Without a running trace there is no capture to take, so a second call, or StopTrace after a
    // test that read its lines, gives an empty list.
    if (!_tracing) return lines;
    // Lines still buffered have to reach stderr before the captured text is taken, or they would
    // be missing.
    GetPartAutomationTrace()->TraFlush();
    const std::string text = testing::internal::GetCapturedStderr();
    _tracing = false;
    unsetenv("ZYLTRACE");
    ZYLTrace::ReadSwitches();
    size_t start = 0;
    // Only text ended by a line break counts: "a\nb\nc" gives a and b, and the c is dropped.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
  // The whole line has to match, not a part of it.
  static bool Has(const std::vector<std::string>& iLines, const std::string& iLine) {
    for (const std::string& l : iLines)
      if (l == iLine) return true;
    return false;
  }

  static inline const ScriptCorners kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  static constexpr const char* kSession = "script session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  // The lines are thrown away; the call is made to end the capture and reset the trace switch.
  void StopTrace() { TraceLines(); }
  int _previousCheck = 0;
  // True from StartTrace until TraceLines has taken the capture.
  bool _tracing = false;
};

#endif
