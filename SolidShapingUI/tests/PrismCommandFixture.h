// A part document shown in the headless frame, with the pad and pocket
// commands' headers, sketches drawn in the plane z = 5 and the readings the
// command tests need: the current command's modify command and panel, the
// part's features, a result body, the journal's records.
#ifndef PrismCommandFixture_h
#define PrismCommandFixture_h

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZYLCommandHeader.h"
#include "ZYLDocument.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLFrameDriver.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLKRNDebug.h"
#include "ZYLMsgCatalog.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOScripting.h"
#include "ZYLMOModel.h"
#include "ZYLMfProcReport.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtCreatePrismCom.h"
#include "ZYLPrtModifyPrismCom.h"
#include "ZYLPrtSection.h"
#include "ZYLIPrtProfile.h"
#include "ZYLBody.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

using Corners = std::vector<std::pair<double, double>>;
// The corners run round the square in order, and the first is not repeated at the end because
// Sketch draws the closing line itself.
inline const Corners kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// SetUp builds the session, document, window and command headers. A test then usually draws with
// Sketch, calls StartAndPick, and reads the outcome through Modify, Prism, Prisms, Result or
// Messages. Those readings look up the current state on each call, so they must be taken again
// after a step that changes it.
class PrismCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call hands back the former setting, which TearDown puts back so that the change does not
    // leak into other tests.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    WriteErrorCatalog();
    ZYLSession* session = nullptr;
    // A failed ASSERT here ends SetUp early and skips the test body, but TearDown still runs, so
    // it has to cope with a half-built fixture.
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    Factory()->OpenCatalog();
    ZYLFrameDriver::OpenWindow(document);
    ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(PartFeature()));
    // The first of each pair is the name a test passes to StartAndPick, the second the command
    // class behind it.
    for (const auto& [id, cls] : {std::pair{"Pad", "ZYLPrtCreatePadCom"}, std::pair{"Pocket", "ZYLPrtCreatePocketCom"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
  }
  // Takes things down in the reverse order of use: the frame first, while the document it shows
  // still exists, then the models and storage, then the session.
  void TearDown() override {
    ZYLFrameDriver::Teardown();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // The session may be absent if SetUp stopped before creating it.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
    std::filesystem::remove_all(_catalogs);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // The part errors' catalog, each message its key, so that what the error
  // panel shows names the error.
  void WriteErrorCatalog() {
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
    // Each run gets its own folder, so tests running in parallel do not share one.
    char folder[] = "/tmp/prismcmdXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _catalogs = folder;
    std::ofstream out(_catalogs / "ZYLPrtErrorMsg.ZYLMsg");
    // Writes 24 entries, from PrtSketchInp1 to PrtPrismInp8.
    for (const char* family : {"PrtSketchInp", "PrtLimitInp", "PrtPrismInp"})
      for (int n = 1; n <= 8; ++n) out << family << n << " = \"" << family << n << "\";\n";
    out << "PrtInp1 = \"PrtInp1\";\nPrtInt3 = \"PrtInt3\";\n";
    // Closing flushes the text to disk before the path is published and the catalogs are reset.
    out.close();
    setenv("ZYLMsgCatalogPath", _catalogs.c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
  }
  ZYLBaseUnknown* PartFeature() { return static_cast<ZYLBaseUnknown*>(part->GetPart()); }
  ZYLIPrtFactory_var Factory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  // Draws one line between each pair of neighbouring corners, plus a closing one if iClosed. With
  // kSquare that is four lines, or three when left open. A closed sketch needs at least one
  // corner, since back() and front() are undefined on an empty list.
  ZYLISpecObject_var Sketch(const Corners& iCorners = kSquare, bool iClosed = true, double iZ = 5) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
    // Neighbouring lines share the same point object, not two equal ones. Writing i + 1 < size()
    // avoids the wrap-around of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i) f.CreateLine(points[i], points[i + 1]);
    if (iClosed) f.CreateLine(points.back(), points.front());
    sketch->Update();
    return sketch;
  }
  // The path a user picks: the part, then the element.
  ZYLHandler<ZYLPathElement> PathTo(ZYLBaseUnknown* iElement) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(iElement);
    return path;
  }
  // Starts the command of that header and picks the sketch.
  void StartAndPick(const char* iHeader, const ZYLISpecObject_var& iSketch) {
    // Must stay void, because ASSERT_NE returns from the function without a value.
    ZYLFrameDriver::StartCommand(iHeader);
    ASSERT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
    // The temporary path handle lives until the end of this statement, so the path outlasts the
    // Pick call.
    ZYLFrameDriver::Pick(PathTo(iSketch.Get()).Get());
  }
  ZYLPrtCreatePrismCom* Creation() { return dynamic_cast<ZYLPrtCreatePrismCom*>(ZYLFrameDriver::CurrentCommand()); }
  // Looks at the active leaf under the current command, where Creation looks at the current
  // command itself. Gives null if there is no command or the leaf is of another type.
  ZYLPrtModifyPrismCom* Modify() {
    return dynamic_cast<ZYLPrtModifyPrismCom*>(ZYLFrameDriver::CurrentCommand()
                                                   ? ZYLFrameDriver::CurrentCommand()->GetActiveLeaf()
                                                   : nullptr);
  }
  // Gives an empty handle when no modify command is active, so a test can check it directly.
  ZYLIPrism_var Prism() {
    ZYLPrtModifyPrismCom* modify = Modify();
    return modify ? ZYLIPrism_var(modify->GiveMyFeature().Get()) : ZYLIPrism_var();
  }
  // The reference count of each edge of a profile's contours, so that a
  // walk that keeps one is seen.
  static std::vector<uint32_t> EdgeCounts(const ZYLIPrtProfile_var& iProfile) {
    // The figures are meant to be compared between two calls: an edge that a walk in between kept
    // once shows one more. Contours and edges are numbered from 1, and an empty profile gives an
    // empty list.
    std::vector<uint32_t> counts;
    for (int c = 1; iProfile && c <= iProfile->GetContourCount(); ++c) {
      ZYLIPrtContour_var contour;
      iProfile->GetContour(c, contour);
      if (!contour) continue;
      ZYLPrtCountedList<ZYLEdge> edges;
      ZYLList<int> orientations;
      contour->GetListEdge(edges.items, orientations);
      for (int i = 1; i <= edges.items.Size(); ++i) {
        // The count is read from what AddRef returns, so it includes this extra reference, which
        // is released at once.
        counts.push_back(edges.items[i]->AddRef());
        edges.items[i]->Release();
      }
    }
    return counts;
  }
  // The part's pads and pockets, in their tool.
  std::vector<ZYLSpecObject*> Prisms() {
    // Features that do not answer to ZYLIPrism are left out, and a part without a main tool gives
    // an empty list. The pointers hold no reference.
    std::vector<ZYLSpecObject*> found;
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    if (tool)
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIPrism_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  // The report is found by the feature's name, not by its pointer. Null means no report under that
  // name or no body in it; iFeature itself must not be null.
  ZYLBody* Result(ZYLBaseUnknown* iFeature) {
    ZYLISpecObject_var feature(iFeature);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(feature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // Copies the names in journal order, so the list stays as it was when more is recorded later.
  static std::vector<std::string> Methods() {
    std::vector<std::string> methods;
    for (const auto& record : ZYLExecLogJournal::GetRecords()) methods.push_back(record->GetMethodName());
    return methods;
  }
  // For errors in the catalog that WriteErrorCatalog wrote, the text equals the key, so a test can
  // compare with "PrtLimitInp2" and the like.
  static std::vector<std::string> Messages() {
    std::vector<std::string> keys;
    for (const auto& shown : ZYLDlgNotify::GetShownMessages()) keys.push_back(shown._message);
    return keys;
  }
  static constexpr const char* kSession = "prism command session";
  // As a member it is built before SetUp and destroyed after TearDown, so it is there throughout
  // both.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  // Stays empty until the folder has been made; TearDown removes the folder with all its contents.
  std::filesystem::path _catalogs;
  int _previousCheck = 0;
};

#endif
