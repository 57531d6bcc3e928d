// A 10 x 10 x 10 box (a pad of a square at z = 0) in a part shown in the
// headless frame, with the readings the face-picking dress-up command
// tests need: a face by its centre, the path a user picks on the body
// (or off it), the active modify command, the journal's records and the
// solid measured on the peer.
#ifndef FaceDressupFixture_h
#define FaceDressupFixture_h

#include <memory>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"

class FaceDressupTest : public PrismCommandTest {
 protected:
  using Point = ZYLMathPoint;
  void SetUp() override {
    PrismCommandTest::SetUp();
    const char* path = getenv("ZYLMsgCatalogPath");
    ASSERT_NE(path, nullptr);
    std::ofstream out(std::string(path) + "/ZYLPrtErrorMsg.ZYLMsg", std::ios::app);
    for (int n = 1; n <= 16; ++n)
      out << "PrtFilletInp" << n << " = \"PrtFilletInp" << n << (n == 8 ? " /p1 /p2" : "") << "\";\n";
    for (int n = 1; n <= 3; ++n) out << "PrtShellInp" << n << " = \"PrtShellInp" << n << "\";\n";
    out << "PrtThicknessInp2 = \"PrtThicknessInp2\";\n";
    out.close();
    ZYLMsgCatalog::ResetCatalogs();
  }
  // The box of iX x iY x iZ at the origin.
  void Box(double iX = 10, double iY = 10, double iZ = 10) {
    const Corners rectangle{{0, 0}, {iX, 0}, {iX, iY}, {0, iY}};
    _pad = Factory()->CreatePad(Sketch(rectangle, true, 0), iZ, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
    ASSERT_NE(Result(_pad.Get()), nullptr);
  }
  ZYLBody* Current() { return part->GetBRepContainer()->GetCurrentBody(); }
  ZYLCell* FaceAt(const Point& iCenter) {
    ZYLListPtrZYLCell faces;
    if (ZYLBody* body = Current()) body->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      Point c(0, 0, 0);
      faces[i]->EstimateCenter(c);
      if ((c - iCenter).Norm() < 1e-6) return faces[i];
    }
    return nullptr;
  }
  // The path a user picks: the part, its body (iOnBody), the face on the
  // pad's result.
  ZYLHandler<ZYLPathElement> Picked(ZYLCell* iCell, bool iOnBody = true) {
    ZYLISpecObject_var scope;
    if (_pad) ZYLIShapeInOutAccess_var(_pad.Get())->GetResultOUT(scope);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    if (iOnBody)
      if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
        path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iCell}, scope);
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return path;
  }
  ZYLHandler<ZYLPathElement> PickedAt(const Point& iCenter, bool iOnBody = true) {
    ZYLCell* face = FaceAt(iCenter);
    EXPECT_NE(face, nullptr);
    return Picked(face, iOnBody);
  }
  template <class Command>
  static Command* Active() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<Command*>(current ? current->GetActiveLeaf() : nullptr);
  }
  int FeaturesOfType(const char* iType) {
    int n = 0;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        n += ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f))->GetType() == iType;
    return n;
  }
  // The volume of the current solid on the peer; -2 when it does not
  // convert or is not valid.
  double CurrentVolume() {
    ZYLBody* body = Current();
    if (!body) return -1;
    const PeerConversion shape = PeerShapeOfBody(body);
    if (!shape.failure.empty() || !PeerValid(shape.shape)) return -2;
    return PeerVolume(shape.shape);
  }
  static const ZYLICallTrac2* Last(const std::string& iMethod) {
    const ZYLICallTrac2* found = nullptr;
    for (const auto& record : ZYLExecLogJournal::GetRecords())
      if (record->GetMethodName() == iMethod) found = record.Get();
    return found;
  }
  static int Count(const std::string& iMethod) {
    int n = 0;
    for (const std::string& m : Methods()) n += m == iMethod;
    return n;
  }
  // The element of a record's reference argument (null for the null
  // reference).
  static ZYLBaseUnknown* ReferenceOf(const ZYLICallTrac2* iRecord, int iPosition) {
    auto* reference = dynamic_cast<ZYLMOReference*>(iRecord->GetArgument(iPosition)->_object.Get());
    EXPECT_NE(reference, nullptr);
    return reference ? reference->GetElement() : nullptr;
  }
  static std::vector<std::string> Lines(ZYLPrtSelectObject* iList) {
    std::vector<std::string> lines;
    ZYLDlgSelectorList* editor = iList->GetEditor();
    for (int row = 0; row < editor->GetLineCount(); ++row) {
      ZYLString text;
      editor->GetLine(text, row);
      lines.emplace_back(text.CastToCharPtr());
    }
    return lines;
  }
  // A face reference that no longer names a face of the part.
  ZYLISpecObject_var LostFace() {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(ZYLUnicodeString("Face:(Brp:(Pad.1;MfKeyExtrudedFrom:(99));Pad.1)"),
                                   MfPermanentBody);
  }
  ZYLISpecObject_var FaceReference(const Point& iCenter) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(FaceAt(iCenter), MfPermanentBody);
  }
  ZYLISpecObject_var _pad;
};

#endif
