// Imported faces and the elements that gather others: a square on a plane
// through the skin operator, the end gaps a loop may have, a bare plane,
// a failed face leaving the container as it found it; a shell with a face
// the engine leaves out, re-imported alone; groups with a member of an
// unknown kind; loops whose curves chain or do not; the mapping's rows at
// both levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>

#include "KitFromShape.h"
#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLPartImportMapping.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedEdgeOnSurface.h"
#include "ZYLPartImportedFace.h"
#include "ZYLPartImportedGroup.h"
#include "ZYLPartImportedTrimmedSurface.h"

namespace {

class ImportedFacesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // A square face of side 10 at height z whose last side stops short of
  // the first corner by gap (along y).
  ZYLLegacyElement_var Square(double iZ, double iGap, const std::string& iName = "face") {
    const ZYLLegacyPoint3 c[5] = {{0, 0, iZ}, {10, 0, iZ}, {10, 10, iZ}, {0, 10, iZ}, {0, iGap, iZ}};
    std::vector<ZYLLegacyElement_var> uses;
    for (int i = 0; i < 4; ++i) {
      ZYLLegacyElement_var line = kit.Line(c[i], c[i + 1]);
      uses.push_back(kit.EdgeUse(kit.Edge(line, kit.Vertex(c[i]), kit.Vertex(c[i + 1])), 0));
    }
    ZYLLegacyElement_var plane = kit.Plane({0, 0, iZ}, {0, 0, 1}, {1, 0, 0}, 0, 10, 0, 10);
    return kit.Face(plane, {kit.Loop(uses, 1)}, iName);
  }
  // The direct road of an imported face on the element.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> Direct(ZYLPartImportedFaceBase& ioFace,
                                                       const ZYLLegacyElement_var& iFace) {
    ZYLBaseUnknown_var element(iFace.Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(ioFace.CreateInSolidShaping(element, Impl(out)));
    return list;
  }
  static int FacesOf(ZYLBody* iBody) {
    int n = 0;
    for (int d = 1; d <= iBody->GetNbDomains(); ++d) n += iBody->GetDomain(d)->GetNbCellUses();
    return n;
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedFacesTest, LoopEndGapsUpToTheAbandonThreshold) {
  struct Row {
    double gap;
    bool built;
  };
  for (const Row& row : {Row{0.0, true}, Row{0.05, true}, Row{0.1, true}, Row{0.11, false}}) {
    SCOPED_TRACE(row.gap);
    ZYLLegacyElement_var element = Square(0, row.gap);
    {
      const size_t before = Objects(out);
      auto face = std::make_unique<ZYLPartImportedFace>();
      auto list = Direct(*face, element);
      const int status = Status(ZYLBaseUnknown_var(element.Get()));
      if (row.built) {
        ASSERT_TRUE(list);
        ASSERT_EQ(1, list->Size());
        auto* body = dynamic_cast<ZYLBody*>((*list)[1].Get());
        ASSERT_TRUE(body);
        EXPECT_EQ(1, FacesOf(body));
        EXPECT_EQ(0, body->Check());
        EXPECT_EQ(1, status);
      } else {
        // Abandoned: status -1, no message, and nothing the face made stays.
        EXPECT_FALSE(list);
        EXPECT_EQ(-1, status);
        EXPECT_TRUE(messages.GetMessages().empty());
        EXPECT_EQ(before, Objects(out));
      }
      if (list) list->RemoveAll(1);
    }
  }
}

TEST_F(ImportedFacesTest, ABarePlaneMakesNothing) {
  ZYLLegacyElement_var plane = kit.Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 10, 0, 10);
  ZYLLegacyElement_var face = kit.Face(plane, {});
  const size_t before = Objects(out);
  ZYLPartImportedFace imported;
  EXPECT_FALSE(Direct(imported, face));
  EXPECT_EQ(3, Status(ZYLBaseUnknown_var(face.Get())));
  EXPECT_EQ(before, Objects(out));
}

TEST_F(ImportedFacesTest, ALoopWithoutPCurvesFailsTheFaceAndLeavesTheContainer) {
  // A loop far from its plane: no edge can start the walk.
  std::vector<ZYLLegacyElement_var> uses;
  const ZYLLegacyPoint3 c[3] = {{0, 0, 50}, {10, 0, 50}, {0, 10, 50}};
  for (int i = 0; i < 3; ++i)
    uses.push_back(kit.EdgeUse(kit.Edge(kit.Line(c[i], c[(i + 1) % 3]), kit.Vertex(c[i]), kit.Vertex(c[(i + 1) % 3])), 0));
  ZYLLegacyElement_var plane = kit.Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 10, 0, 10);
  ZYLLegacyElement_var face = kit.Face(plane, {kit.Loop(uses, 1)});
  const size_t before = Objects(out);
  ZYLPartImportedFace imported;
  EXPECT_FALSE(Direct(imported, face));
  EXPECT_EQ(-1, Status(ZYLBaseUnknown_var(face.Get())));
  EXPECT_TRUE(HasMessage("ZYLPartImportedFace.Error.FaceCreate"));
  EXPECT_EQ(before, Objects(out));
}

TEST_F(ImportedFacesTest, AShellImportsAgainTheFacesTheEngineLeftOut) {
  // A box's shell whose third face stands on an element of no surface
  // kind: the transfer leaves that face out (status 1 becomes 2), it is
  // imported again alone (and fails again), five faces went through.
  KitFromShape convert(kit);
  ZYLLegacyElement_var volume = convert.Volume(BRepPrimAPI_MakeBox(10, 10, 10).Shape());
  ASSERT_TRUE(volume);
  ZYLLegacyElement_var shell = volume->Refs()[0];
  convert.Faces()[2]->Refs()[0] = kit.Vertex({0, 0, 0});
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(shell.Get()), out));
  const std::string firstName = convert.Faces()[0]->Name();
  int shellTwo = 0, counts = 0, retried = 0;
  for (const ZYLReportEntry& e : StaticReport()->GetEntries()) {
    if (e._elementTag == shell->Tag() && e._status == 2) ++shellTwo;
    if (e._elementTag == 0 && e._text == firstName && e._status == 1 && e._count == 5) ++counts;
    if (e._elementTag == convert.Faces()[2]->Tag()) ++retried;
  }
  EXPECT_EQ(1, shellTwo);
  EXPECT_EQ(1, counts);
  EXPECT_EQ(1, retried);
}

TEST_F(ImportedFacesTest, AShellWhoseTransferFailsImportsEveryFace) {
  // Squares apart: the body of the one shell fails its check-up; the
  // shell is reported with its status and its four faces are imported
  // alone (the open one fails again); no count report.
  ZYLLegacyElement_var shell = kit.Shell({Square(0, 0), Square(20, 0), Square(40, 0), Square(60, 0.5)});
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(shell.Get()), out));
  int faceReports = 0, made = 0;
  for (const ZYLReportEntry& e : StaticReport()->GetEntries()) {
    if (e._elementTag == shell->Tag()) {
      EXPECT_EQ(0, e._status);
    }
    if (e._text == "face") ++faceReports, made += e._status == 1 ? 1 : 0;
    EXPECT_NE(0, e._elementTag);
  }
  EXPECT_EQ(4, faceReports);
  EXPECT_EQ(3, made);
}

TEST_F(ImportedFacesTest, AFailedShellTransferLeavesOnlyWhatItsFacesMakeAlone) {
  // The four squares imported one by one, then as a shell whose transfer
  // fails: the shell's re-import of its faces leaves in the container what
  // the faces alone leave, nothing of the failed transfer (its support
  // planes, edge curves or body).
  size_t before = Objects(out);
  for (double z : {0.0, 20.0, 40.0}) EXPECT_FALSE(Import(ZYLBaseUnknown_var(Square(z, 0).Get()), out));
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(Square(60, 0.5).Get()), out));
  const size_t alone = Objects(out) - before;
  EXPECT_GT(alone, 0u);
  before = Objects(out);
  ZYLLegacyElement_var shell = kit.Shell({Square(0, 0), Square(20, 0), Square(40, 0), Square(60, 0.5)});
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(shell.Get()), out));
  EXPECT_EQ(alone, Objects(out) - before);
  // A volume of that shell alike.
  before = Objects(out);
  ZYLLegacyElement_var volume = kit.Add(ZYLLegacyKind::Volume, "volume", {}, {},
                                        {kit.Shell({Square(0, 0), Square(20, 0), Square(40, 0), Square(60, 0.5)})});
  ASSERT_TRUE(volume);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(volume.Get()), out));
  EXPECT_EQ(alone, Objects(out) - before);
}

TEST_F(ImportedFacesTest, APartlyTransferredShellLeavesOnlyWhatItsBodyAndFacesMake) {
  // A box whose third face stands on a plane far from its loop: the
  // transfer hands out the body of the other five (status 2) and the
  // third is imported again alone (and fails). The container then holds
  // what the five as a shell and the third alone leave: nothing of the
  // third's support in the transfer. A volume of that shell alike.
  const auto box = [&](bool iWithThird, ZYLLegacyElement_var* oThird) {
    KitFromShape convert(kit);
    ZYLLegacyElement_var volume = convert.Volume(BRepPrimAPI_MakeBox(10, 10, 10).Shape());
    EXPECT_TRUE(volume);
    convert.Faces()[2]->Refs()[0] = kit.Plane({100, 100, 100}, {0, 0, 1}, {1, 0, 0}, 0, 10, 0, 10);
    if (oThird) *oThird = convert.Faces()[2];
    std::vector<ZYLLegacyElement_var> faces;
    for (size_t k = 0; k < convert.Faces().size(); ++k)
      if (k != 2 || iWithThird) faces.push_back(convert.Faces()[k]);
    return kit.Shell(faces);
  };
  size_t before = Objects(out);
  ZYLLegacyElement_var third;
  ZYLLegacyElement_var five = box(false, &third);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(five.Get()), out));
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(third.Get()), out));
  const size_t alone = Objects(out) - before;
  // The shell, and a volume of it, alike.
  for (const bool inVolume : {false, true}) {
    SCOPED_TRACE(inVolume ? "volume" : "shell");
    before = Objects(out);
    ZYLLegacyElement_var six = box(true, nullptr);
    if (inVolume) six = kit.Add(ZYLLegacyKind::Volume, "volume", {}, {}, {six});
    ASSERT_TRUE(six);
    EXPECT_FALSE(Import(ZYLBaseUnknown_var(six.Get()), out));
    int partly = 0;
    for (const ZYLReportEntry& e : StaticReport()->GetEntries())
      if (e._elementTag == six->Tag() && e._status == 2) ++partly;
    EXPECT_EQ(1, partly);
    EXPECT_EQ(alone, Objects(out) - before);
    // The body handed out is whole: five faces.
    ZYLBody* last = nullptr;
    std::vector<ZYLKRNObject*> objects;
    Factory(out)->GetContainer()->ListObjects(objects);
    for (ZYLKRNObject* object : objects)
      if (auto* body = dynamic_cast<ZYLBody*>(object->GetInterface()); body && body->GetNbDomains() > 0) last = body;
    ASSERT_TRUE(last);
    EXPECT_EQ(5, FacesOf(last));
    EXPECT_EQ(0, last->Check());
  }
}

TEST_F(ImportedFacesTest, AGroupGoesOnPastAMemberOfUnknownKind) {
  ZYLLegacyElement_var first = kit.Line({0, 0, 0}, {1, 0, 0});
  ZYLLegacyElement_var unknown = kit.Vertex({5, 5, 5});
  ZYLLegacyElement_var third = kit.Point({2, 2, 2});
  ZYLLegacyElement_var group = kit.Add(ZYLLegacyKind::Group, "group", {}, {}, {first, unknown, third});
  ASSERT_TRUE(group);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(group.Get()), out));
  EXPECT_EQ(4, Status(ZYLBaseUnknown_var(group.Get())));
  EXPECT_EQ(1, Status(ZYLBaseUnknown_var(first.Get())));
  EXPECT_EQ(1, Status(ZYLBaseUnknown_var(third.Get())));
}

TEST_F(ImportedFacesTest, ALoopIsOneWireWhenItsCurvesChain) {
  struct Row {
    double gap;
    int status;
    int returned;
  };
  for (const Row& row : {Row{0.0, 1, 1}, Row{2.0, -1, 3}}) {
    SCOPED_TRACE(row.gap);
    const ZYLLegacyPoint3 c[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10 + row.gap, 20, 0}};
    std::vector<ZYLLegacyElement_var> uses;
    for (int i = 0; i < 3; ++i) {
      const ZYLLegacyPoint3 from = i == 2 ? ZYLLegacyPoint3{10 + row.gap, 10, 0} : c[i];
      uses.push_back(kit.EdgeUse(kit.Edge(kit.Line(from, c[i + 1]), kit.Vertex(from), kit.Vertex(c[i + 1])), 0));
    }
    ZYLLegacyElement_var loop = kit.Loop(uses, 1);
    ZYLPartImportedWire wire;
    ZYLBaseUnknown_var element(loop.Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(wire.CreateInSolidShaping(element, Impl(out)));
    ASSERT_TRUE(list);
    EXPECT_EQ(row.returned, list->Size());
    EXPECT_EQ(row.status, Status(element));
    if (row.status == 1) {
      EXPECT_TRUE(dynamic_cast<ZYLBody*>((*list)[1].Get()));
    }
    list->RemoveAll(1);
  }
}

TEST_F(ImportedFacesTest, TheMappingMakesTheLevelsElements) {
  ZYLExchangeMapping mapping;
  FillPartImportMapping(&mapping);
  EXPECT_EQ(ZYLPartImportMappingRows, mapping.Size());
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    ZYLExchangeSetProductLevel(level);
    ZYLIExchangeElement_var edge = mapping.Construct(IID_ZYLIExchangeEdge);
    ZYLIExchangeElement_var face = mapping.Construct(IID_ZYLIExchangeFace);
    ASSERT_TRUE(edge && face);
    if (level == 4) {
      EXPECT_TRUE(dynamic_cast<ZYLPartImportedEdge*>(edge->GetImpl(0)));
      EXPECT_TRUE(dynamic_cast<ZYLPartImportedFace*>(face->GetImpl(0)));
    } else {
      EXPECT_TRUE(dynamic_cast<ZYLPartImportedEdgeOnSurface*>(edge->GetImpl(0)));
      EXPECT_TRUE(dynamic_cast<ZYLPartImportedTrimmedSurface*>(face->GetImpl(0)));
    }
    for (const IID& kind : {IID_ZYLIExchangeShell, IID_ZYLIExchangeVolume, IID_ZYLIExchangeGroup,
                            IID_ZYLIExchangeLoop, IID_ZYLIExchangeTrimmedSurface})
      EXPECT_TRUE(mapping.Construct(kind));
  }
}

}  // namespace
