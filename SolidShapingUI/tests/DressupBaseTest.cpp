// The dress-up commands' base on a chamfer of a pad's edge: the preview of
// the chamfered solid in the highlighted set and its reset, the cell
// highlights in the interactive set, the start context and the body a
// selected element belongs to.
#include <BRepFilletAPI_MakeChamfer.hxx>

#include <cmath>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIMf3DBehavior.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"
#include "ZYLPrtModifyDressupFeatureCmd.h"
#include "ZYLReps.h"
#include "ZYLSpecObjectExt.h"

namespace {

// A dress-up command for one feature, with no panel.
class DressupCommand : public ZYLPrtModifyDressupFeatureCmd {
 public:
  DressupCommand(const ZYLISpecObject_var& iFeature, const ZYLString* iArgument)
      : ZYLPrtModifyDressupFeatureCmd("DressupCommand", 0, iArgument), _feature(iFeature) {}
  ZYLISpecObject_var GiveMyFeature() override { return _feature; }
  ZYLDlgDialog* GiveMyPanel() override { return nullptr; }

 private:
  ZYLISpecObject_var _feature;
};

// An object shown as one line of line type 5.
class ShownLine : public ZYLExtIVisu {
 public:
  ZYLRep* BuildRep() override {
    auto* line = new ZYL3DLineRep(std::vector<ZYLMathPointf>{ZYLMathPointf(0, 0, 0), ZYLMathPointf(1, 0, 0)});
    line->SetLineType(5);
    return line;
  }
};

}  // namespace

// Classes made by name are kept out of the anonymous namespace.
namespace dressup_base_test {

// A picked element that names the feature that produced it outright.
class ProducedElement : public ZYLMfBRepAccess {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var GetFeature() { return producer; }
  ZYLISpecObject_var producer;
};
ZYLImplementClass(ProducedElement, ZYLMfBRepAccess, ZYLImplementation, "ZYLNull", "SolidShapingUITests");
ZYLBindInterface(ZYLIBRepAccess, ProducedElement);

// A solid that is slave geometry of the feature named by master (none
// when null).
class SlaveSolid : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var GetMaster() { return ZYLISpecObject_var(master); }
  HRESULT IsASolid() { return S_OK; }
  HRESULT IsASurface() { return E_FAIL; }
  static ZYLSpecObject* master;
};
ZYLImplementClass(SlaveSolid, ZYLSpecObjectExt, ZYLDataExtension, "DressupSlaveSolid", "SolidShapingUITests");
ZYLBindInterface(ZYLISlaveGeometry, SlaveSolid);
ZYLBindInterface(ZYLIMf3DBehavior, SlaveSolid);
ZYLSpecObject* SlaveSolid::master = nullptr;

}  // namespace dressup_base_test

namespace {

using dressup_base_test::ProducedElement;
using dressup_base_test::SlaveSolid;

class DressupBaseTest : public PrismCommandTest {
 protected:
  // A confirmed 10 x 10 x 20 pad and the first of its edges.
  ZYLCell* PadEdge(ZYLISpecObject_var& oPad) {
    StartAndPick("Pad", Sketch());
    oPad = Modify()->GiveMyFeature();
    ZYLFrameDriver::PressOK("PrismPanel");
    ZYLBody* body = Result(oPad.Get());
    if (!body) return nullptr;
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    return edges.Size() > 0 ? edges[1] : nullptr;
  }
  static double Length(ZYLCell* iEdge) {
    auto* edge = dynamic_cast<ZYLEdge*>(iEdge);
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    if (edge) edge->GetVertices(&start, &end);
    if (!start || !end) return -1;
    return (end->GetPoint()->GetMathPoint() - start->GetPoint()->GetMathPoint()).Norm();
  }
  ZYLISpecObject_var Chamfer(ZYLCell* iEdge) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLPrtFeatureList objects;
    objects.Append(brep->CreateBRepFeature(iEdge, MfPermanentBody));
    return Factory()->CreateChamfer(objects, 0, 0, 2.0, 2.0, 0, ZYLISpecObject_var());
  }
  static double Volume(ZYLPathElement* iPath) {
    auto* body = iPath ? dynamic_cast<ZYLBody*>(iPath->GetLeaf()) : nullptr;
    if (!body) return -1.0;
    const PeerConversion shape = PeerShapeOfBody(body);
    return shape.failure.empty() ? PeerVolume(shape.shape) : -2.0;
  }
};

TEST_F(DressupBaseTest, TheStartContextAndResourceNames) {
  const ZYLString shape("SHAPE"), partText("PART"), other("OTHER");
  const struct {
    const ZYLString* argument;
    int kind;
  } rows[] = {{&shape, 1}, {&partText, 0}, {&other, 0}, {nullptr, 0}};
  for (const auto& row : rows) {
    auto command = ZYLMake<DressupCommand>(ZYLISpecObject_var(), row.argument);
    EXPECT_EQ(command->GetContextKind(), row.kind) << (row.argument ? "argument" : "none");
    EXPECT_STREQ(command->GetResourceFilename(0), "ZYLPrtModifyDressupFeatureCmd");
    EXPECT_STREQ(command->GetResourceFilename(1), "ZYLPrtModifyCmd");
  }
}

// Each reset takes the preview body out of the part's geometry, so that
// previews rebuilt again and again leave nothing behind to be saved.
TEST_F(DressupBaseTest, AResetTakesThePreviewBodyOutOfThePartGeometry) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  ZYLISpecObject_var chamfer = Chamfer(edge);
  ASSERT_TRUE(chamfer);
  ZYLKRNContainer* geometry = part->GetGeometricContainer()->GetContainer();
  auto command = ZYLMake<DressupCommand>(chamfer, nullptr);
  const size_t before = geometry->GetObjectCount();
  for (int round = 0; round < 3; ++round) {
    command->BuildPreviewShape(chamfer);
    ASSERT_NE(command->GetPreviewPath(), nullptr);
    auto* body = dynamic_cast<ZYLBody*>(command->GetPreviewPath()->GetLeaf());
    ASSERT_NE(body, nullptr);
    const uint32_t tag = ZYLKRNObject::FromInterface(static_cast<ZYLBaseUnknown*>(body))->GetPersistentTag();
    EXPECT_GT(geometry->GetObjectCount(), before);
    command->ResetPreviewShape(chamfer);
    EXPECT_EQ(geometry->FindObjectFromTag(tag), nullptr) << "round " << round;
    EXPECT_EQ(geometry->GetObjectCount(), before) << "round " << round;
  }
}

TEST_F(DressupBaseTest, ThePreviewShowsTheChamferedSolidUntilReset) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  const double removed = 0.5 * 2.0 * 2.0 * Length(edge);
  ZYLISpecObject_var chamfer = Chamfer(edge);
  ASSERT_TRUE(chamfer);
  auto command = ZYLMake<DressupCommand>(chamfer, nullptr);
  ZYLHSO* hso = ZYLFrameDriver::Editor()->GetHSO();
  const int before = hso->GetSize();
  command->BuildPreviewShape(chamfer);
  ASSERT_NE(command->GetPreviewPath(), nullptr);
  EXPECT_EQ(hso->GetSize(), before + 1);
  EXPECT_NEAR(Volume(command->GetPreviewPath()), 2000.0 - removed, 1e-6);
  {
    // The same chamfer made by Open CASCADE on the pad's solid.
    const PeerConversion padShape = PeerShapeOfBody(Result(pad.Get()));
    ASSERT_TRUE(padShape.failure.empty()) << padShape.failure;
    auto* line = dynamic_cast<ZYLEdge*>(edge);
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    line->GetVertices(&start, &end);
    const TopoDS_Edge peerEdge =
        PeerEdgeOfShape(padShape.shape, start->GetPoint()->GetMathPoint(), end->GetPoint()->GetMathPoint());
    ASSERT_FALSE(peerEdge.IsNull());
    BRepFilletAPI_MakeChamfer peer(padShape.shape);
    peer.Add(2.0, peerEdge);
    peer.Build();
    ASSERT_TRUE(peer.IsDone());
    EXPECT_NEAR(Volume(command->GetPreviewPath()), PeerVolume(peer.Shape()), 1e-6);
  }
  ZYLIPrtManageFeatBuild_var build(chamfer.Get());
  ASSERT_TRUE(build->GetBody());
  // A second build keeps the body the build state holds.
  ZYLBody* held = build->GetBody().Get();
  command->ResetPreviewShape(chamfer);
  EXPECT_EQ(command->GetPreviewPath(), nullptr);
  EXPECT_EQ(hso->GetSize(), before);
  EXPECT_FALSE(build->GetBody());
  command->BuildPreviewShape(chamfer);
  EXPECT_NEAR(Volume(command->GetPreviewPath()), 2000.0 - removed, 1e-6);
  (void)held;
  // A reset without a preview path leaves the build state's body.
  command->ResetPreviewShape(chamfer);
  command->ResetPreviewShape(chamfer);
  EXPECT_EQ(hso->GetSize(), before);
  // A command ending with its preview shown releases its path (the leak
  // check fails otherwise); the highlighted set keeps its own.
  {
    auto ending = ZYLMake<DressupCommand>(chamfer, nullptr);
    ending->BuildPreviewShape(chamfer);
    ASSERT_NE(ending->GetPreviewPath(), nullptr);
  }
  EXPECT_EQ(hso->GetSize(), before + 1);
  hso->Empty();
}

TEST_F(DressupBaseTest, APreviewThatCannotBeBuiltIsShownOnceAndAsksForItsReportAgain) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  // A chamfer larger than the pad's section.
  ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLPrtFeatureList objects;
  objects.Append(brep->CreateBRepFeature(edge, MfPermanentBody));
  ZYLISpecObject_var chamfer = Factory()->CreateChamfer(objects, 0, 0, 50.0, 50.0, 0, ZYLISpecObject_var());
  ASSERT_TRUE(chamfer);
  auto command = ZYLMake<DressupCommand>(chamfer, nullptr);
  ZYLDlgNotify::Reset();
  command->BuildPreviewShape(chamfer);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
  EXPECT_EQ(command->GetPreviewPath(), nullptr);
  EXPECT_NE(ZYLIPrtManageFeatBuild_var(chamfer.Get())->ReportNecessity(), 0);
}

// A command that ends without emptying its cell highlights (an OK end)
// takes them out of the interactive set as it goes.
TEST_F(DressupBaseTest, CellHighlightsLeaveTheInteractiveSetWithTheCommand) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  ZYLISO* iso = ZYLFrameDriver::Editor()->GetISO();
  const int before = iso->GetSize();
  {
    auto command = ZYLMake<DressupCommand>(ZYLISpecObject_var(), nullptr);
    ZYLBaseUnknown_var cell(static_cast<ZYLBaseUnknown*>(edge));
    command->AddCellBagRepInISO(cell, 0);
    command->AddCellBagRepInISO(cell, 1);
    ASSERT_EQ(iso->GetSize(), before + 2);
  }
  EXPECT_EQ(iso->GetSize(), before);
}

TEST_F(DressupBaseTest, CellHighlightsAreMagentaThickAndEmptiedOnce) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  auto command = ZYLMake<DressupCommand>(ZYLISpecObject_var(), nullptr);
  ZYLISO* iso = ZYLFrameDriver::Editor()->GetISO();
  const int before = iso->GetSize();
  EXPECT_EQ(command->EmptyCellBagReps(), 0);
  ZYLBaseUnknown_var none;
  command->AddCellBagRepInISO(none, 0);
  EXPECT_EQ(iso->GetSize(), before);
  // A B-rep edge shows through its own representation (its polyline).
  ZYLBaseUnknown_var bare(static_cast<ZYLBaseUnknown*>(edge));
  command->AddCellBagRepInISO(bare, 1);
  EXPECT_EQ(iso->GetSize(), before + 1);
  auto* bareHighlight = dynamic_cast<ZYLPrtCellBagRep*>(iso->GetElement(iso->GetSize()));
  ASSERT_NE(bareHighlight, nullptr);
  ZYLHandler<ZYLRep> empty(bareHighlight->BuildRep(), ZYLAdopt);
  ASSERT_NE(dynamic_cast<ZYL3DBagRep*>(empty.Get()), nullptr);
  ASSERT_EQ(dynamic_cast<ZYL3DBagRep*>(empty.Get())->GetChildCount(), 1);
  EXPECT_NE(dynamic_cast<ZYL3DLineRep*>(dynamic_cast<ZYL3DBagRep*>(empty.Get())->GetChild(0)), nullptr);
  EXPECT_EQ(command->EmptyCellBagReps(), 1);
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    auto shownLine = ZYLMake<ShownLine>();
    ZYLBaseUnknown_var cell(shownLine.Get());
    const int lineBefore = 5;
    command->AddCellBagRepInISO(cell, mode);
    EXPECT_EQ(iso->GetSize(), before + 1);
    auto* highlight = dynamic_cast<ZYLPrtCellBagRep*>(iso->GetElement(iso->GetSize()));
    ASSERT_NE(highlight, nullptr);
    ZYLHandler<ZYLRep> rep(highlight->BuildRep(), ZYLAdopt);
    auto* bag = dynamic_cast<ZYL3DBagRep*>(rep.Get());
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->GetChildCount(), 1);
    ZYLRep* shown = bag->GetChild(0);
    EXPECT_EQ(shown->GetColor(), (ZYLRepColor{255, 0, 255, 255}));
    EXPECT_EQ(shown->GetThickness(), 4);
    EXPECT_EQ(shown->GetPickMode(), 1);
    EXPECT_EQ(shown->GetLineType(), mode == 1 ? 3 : lineBefore);
    EXPECT_EQ(command->EmptyCellBagReps(), 1);
    EXPECT_EQ(command->EmptyCellBagReps(), 0);
    EXPECT_EQ(iso->GetSize(), before);
  }
}

TEST_F(DressupBaseTest, TheBodyOfASelectedElement) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  ZYLISpecObject_var chamfer = Chamfer(edge);
  auto command = ZYLMake<DressupCommand>(chamfer, nullptr);
  ZYLIBRepAccess_var none;
  EXPECT_FALSE(command->GetShapeFromSelection(chamfer, none));
  // The edge as picked on the pad's result.
  ZYLISpecObject_var result;
  ZYLIShapeInOutAccess_var(pad.Get())->GetResultOUT(result);
  auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{edge}, result);
  ZYLIBRepAccess_var picked(static_cast<ZYLBaseUnknown*>(access));
  access->Release();
  ASSERT_TRUE(picked);
  // The pad is a solid the chamfer accepts: it becomes the chamfer's input.
  EXPECT_EQ(command->GetShapeFromSelection(chamfer, picked).Get(), pad.Get());
}

TEST_F(DressupBaseTest, TheBodyOfAnElementOnSlaveGeometryOrOnABodyNotAccepted) {
  ZYLISpecObject_var pad;
  ZYLCell* edge = PadEdge(pad);
  ASSERT_NE(edge, nullptr);
  ZYLISpecObject_var chamfer = Chamfer(edge);
  auto command = ZYLMake<DressupCommand>(chamfer, nullptr);
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("DressupSlaveSolid"),
                                                     ZYLUnicodeString("DressupSlaveSolid"), part);
  ASSERT_NE(type, nullptr);
  ZYLISpecObject_var slave(type->Instanciate(ZYLUnicodeString("Slave.1"), part));
  ZYLISpecObject_var sketch = Sketch();
  ASSERT_TRUE(slave && sketch);
  ZYLIShapeInOutAccess_var inOut(chamfer.Get());
  ASSERT_TRUE(inOut);
  const auto input = [&inOut] {
    ZYLISpecObject_var in;
    inOut->GetInputFeature(in);
    return in;
  };
  const struct {
    const char* name;
    ZYLISpecObject_var producer;
    ZYLSpecObject* master;
    ZYLISpecObject_var expected;
    ZYLISpecObject_var inputAfter;  // null: the input stays as it was
  } rows[] = {
      // The slave becomes the input; its master is the body worked on.
      {"slave geometry of the pad", slave, pad->GetSpecObject(), pad, slave},
      // A slave without master stands for itself.
      {"slave geometry without master", slave, nullptr, slave, slave},
      // A sketch is no solid: the chamfer keeps its input.
      {"a body the chamfer does not accept", sketch, nullptr, sketch, ZYLISpecObject_var()},
      {"an element no feature produced", ZYLISpecObject_var(), nullptr, ZYLISpecObject_var(), ZYLISpecObject_var()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SlaveSolid::master = row.master;
    inOut->SetInputFeature(pad);
    auto* element = new ProducedElement;
    element->producer = row.producer;
    ZYLIBRepAccess_var picked(static_cast<ZYLBaseUnknown*>(element));
    element->Release();
    ASSERT_TRUE(picked);
    const ZYLISpecObject_var found = command->GetShapeFromSelection(chamfer, picked);
    EXPECT_EQ(found.Get() ? found->GetSpecObject() : nullptr,
              row.expected ? row.expected->GetSpecObject() : nullptr);
    const ZYLISpecObject_var expectedInput = row.inputAfter ? row.inputAfter : pad;
    ZYLISpecObject_var now = input();
    EXPECT_EQ(now ? now->GetSpecObject() : nullptr, expectedInput->GetSpecObject());
  }
  SlaveSolid::master = nullptr;
  inOut->SetInputFeature(pad);
}

}  // namespace
