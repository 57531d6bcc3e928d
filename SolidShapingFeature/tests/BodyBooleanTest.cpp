// The booleans between bodies (Add, Remove, Intersect, Assemble) and the
// trim on a part with several bodies: their results against Open
// CASCADE's fuse, cut and common, their operands and errors, and their
// factories.
#include <algorithm>
#include <tuple>
#include <vector>

#include "BodyFeaturesFixture.h"
#include "PrtBooleanNames.h"
#include "ZYLIReplace.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtErrors.h"

namespace body_features {
namespace {

using Create = ZYLISpecObject_var (ZYLIPrtBooleanFactory::*)(const ZYLISpecObject_var&, const ZYLISpecObject_var&);

struct Kind {
  const char* name;
  Create create;
  PeerOperation peer;
};
const Kind kKinds[] = {{"Add", &ZYLIPrtBooleanFactory::CreateAdd, PeerOperation::Union},
                       {"Remove", &ZYLIPrtBooleanFactory::CreateRemove, PeerOperation::Diff},
                       {"Intersect", &ZYLIPrtBooleanFactory::CreateIntersect, PeerOperation::Inter}};

class BodyBooleanTest : public BodyFeaturesTest {
 protected:
  // The first solid in the main body, the second in a new body, and the
  // boolean of that kind between them.
  ZYLISpecObject_var Between(const PeerSolid& iFirst, const PeerSolid& iSecond, Create iCreate,
                             const char* iPolarity = nullptr) {
    Solid(iFirst, "First");
    second = NewBody("Body.2", iPolarity);
    Solid(iSecond, "Second", second);
    return (booleans.Get()->*iCreate)(MainBody(), second);
  }
  // The part error key a build raises past the update ("" when none).
  static std::string InputKey(const ZYLISpecObject_var& iFeature) {
    try {
      iFeature->Build();
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      std::string key = error->IsAKindOf(ZYLPrtInputError::ClassName()) ? error->GetMsgId() : "other";
      error->Release();
      return key;
    }
    return "";
  }
  ZYLISpecObject_var second;
};

// Overlapping, nested, touching and disjoint pairs of boxes, cylinders and
// spheres, each by the three plain kinds, against Open CASCADE. A pair whose
// result is empty raises "PrtInp5" (remove, intersect) where the peer's is
// empty too. Touching pairs share a face or a line: volume and validity
// only, as the boolean engine's own peer table has it.
TEST_F(BodyBooleanTest, ThePlainKindsGiveThePeersSolids) {
  const struct {
    const char* name;
    PeerSolid first;
    PeerSolid second;
    bool counts;
  } pairs[] = {
      {"box/box overlapping", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(5, 5, 5, 10, 10, 10), true},
      {"box/box nested", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(2, 2, 2, 4, 4, 4), true},
      {"box/box touching", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(10, 0, 0, 10, 10, 10), false},
      {"box/box disjoint", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(20, 0, 0, 5, 5, 5), true},
      {"box/cylinder overlapping", PeerBox(0, 0, 0, 10, 10, 10), PeerCylinder(5, 5, 5, 3, 10), true},
      {"box/cylinder nested", PeerBox(0, 0, 0, 10, 10, 10), PeerCylinder(5, 5, 2, 3, 6), true},
      {"box/cylinder disjoint", PeerBox(0, 0, 0, 10, 10, 10), PeerCylinder(30, 5, 0, 3, 6), true},
      {"cylinder/sphere overlapping", PeerCylinder(0, 0, 0, 5, 10), PeerSphere(0, 0, 10, 3), true},
      {"cylinder/sphere nested", PeerCylinder(0, 0, 0, 5, 10), PeerSphere(1, 1, 5, 2), true},
      {"cylinder/sphere disjoint", PeerCylinder(0, 0, 0, 5, 10), PeerSphere(20, 0, 5, 2), true},
  };
  for (const auto& pair : pairs) {
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(pair.name) + " " + kind.name);
      Restart();
      ZYLISpecObject_var feature = Between(pair.first, pair.second, kind.create);
      ASSERT_TRUE(feature);
      const TopoDS_Shape peer = PeerBoolean(kind.peer, BuildPeerShape(pair.first), BuildPeerShape(pair.second));
      if (PeerIsEmpty(peer)) {
        EXPECT_EQ(InputKey(feature), "PrtInp5");
        EXPECT_EQ(BodyOf(feature), nullptr);
        continue;
      }
      EXPECT_EQ(InputKey(feature), "");
      ZYLBody* result = BodyOf(feature);
      ASSERT_NE(result, nullptr);
      ExpectSame(Measure(result), MeasurePeer(peer), pair.counts);
      // The report holds both operands and is the part's current solid.
      ZYLMfProcReport* report = part->GetBRepContainer()->Find(feature->GetName().ConvertToChar());
      ASSERT_NE(report, nullptr);
      EXPECT_EQ(report->GetOperands(), (std::vector<std::string>{"First", ZYLIPrtBooleanOperation_var(feature.Get())
                                                                               ->GetSpecSecondOperand()
                                                                               ->GetName()
                                                                               .ConvertToChar()}));
      EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), result);
    }
  }
}

TEST_F(BodyBooleanTest, TheOperandsAreTheInputSolidAndTheSecondBodysResult) {
  ZYLISpecObject_var add = Between(PeerBox(0, 0, 0, 10, 10, 10), PeerBox(5, 5, 5, 10, 10, 10),
                                   &ZYLIPrtBooleanFactory::CreateAdd);
  ZYLIPrtBooleanOperation_var operation(add.Get());
  ASSERT_TRUE(operation);
  EXPECT_EQ(operation->GetTool()->GetSpecObject(), second->GetSpecObject());
  EXPECT_EQ(operation->GetSpecFirstOperand()->GetName().ConvertToChar(), std::string("First"));
  EXPECT_TRUE(operation->GetSpecSecondOperand());
  EXPECT_EQ(operation->GetFirstOperand(), BodyOf(operation->GetSpecFirstOperand()));
  ZYLIMechanicalTool_var tool(second.Get());
  EXPECT_EQ(operation->GetSecondOperand(), BodyOf(ZYLPrtFHandler(tool->GetLastFeature())));
  // Unset, the second operand is no error.
  ZYLISpecAttrAccess_var(add.Get())->UnsetAttributeValue(PrtOpe2.ConvertToChar());
  EXPECT_FALSE(operation->GetTool());
  EXPECT_FALSE(operation->GetSpecSecondOperand());
  EXPECT_EQ(operation->GetSecondOperand(), nullptr);
}

// One body only: an equal copy of it; none: the internal error made the
// update error; a body without result: "PrtInp6".
TEST_F(BodyBooleanTest, OneOperandIsCopiedAndNoneIsAnUpdateError) {
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 10);
  second = NewBody("Body.2");
  Solid(box, "Second", second);
  ZYLISpecObject_var add = booleans->CreateAdd(MainBody(), second);
  EXPECT_EQ(Raised(add), nullptr);
  ZYLBody* copy = BodyOf(add);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, BodyOf(ZYLPrtFHandler(ZYLIMechanicalTool_var(second.Get())->GetLastFeature())));
  ExpectSame(Measure(copy), MeasurePeer(BuildPeerShape(box)));

  ZYLISpecAttrAccess_var(add.Get())->UnsetAttributeValue(PrtOpe2.ConvertToChar());
  ZYLMfErrUpdate* error = Raised(add);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(std::string(error->GetDiagnostic(1).ConvertToChar()), "First Operand == NULL && SecondOperand ==NULL");

  Restart();
  Solid(box, "First");
  second = NewBody("Body.2");
  ZYLISpecObject_var empty = booleans->CreateRemove(MainBody(), second);
  EXPECT_EQ(InputKey(empty), "PrtInp6");
  EXPECT_EQ(part->GetBRepContainer()->Find(empty->GetName().ConvertToChar()), nullptr);
}

// A removal of a body containing the first solid leaves nothing: "PrtInp5",
// no report left and the output as it was.
TEST_F(BodyBooleanTest, AnEmptyRemovalKeepsTheOutputAsItWas) {
  ZYLISpecObject_var remove = Between(PeerBox(2, 2, 2, 4, 4, 4), PeerBox(0, 0, 0, 10, 10, 10),
                                      &ZYLIPrtBooleanFactory::CreateRemove);
  EXPECT_EQ(InputKey(remove), "PrtInp5");
  EXPECT_EQ(part->GetBRepContainer()->Find(remove->GetName().ConvertToChar()), nullptr);
  EXPECT_EQ(ZYLIUpdateError_var(remove.Get())->GetUpdateError(), nullptr);
}

TEST_F(BodyBooleanTest, TheAssemblyFollowsThePolarities) {
  const PeerSolid a = PeerBox(0, 0, 0, 10, 10, 10);
  const PeerSolid b = PeerBox(5, 5, 5, 10, 10, 10);
  const struct {
    const char* assembled;
    const char* receiving;
    PeerOperation peer;
    bool none;
  } rows[] = {{"Add", "Add", PeerOperation::Union, false},
              {"Remove", "Remove", PeerOperation::Union, false},
              {"Remove", "Add", PeerOperation::Diff, false},
              {"Add", "Remove", PeerOperation::Diff, false},
              {"None", "Add", PeerOperation::Union, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.assembled) + " into " + row.receiving);
    Restart();
    ZYLIShapeFeatureProperties_var(MainBody().Get())->SetPolarity(ZYLUnicodeString(row.receiving));
    ZYLISpecObject_var assemble = Between(a, b, &ZYLIPrtBooleanFactory::CreateAssemble, row.assembled);
    EXPECT_EQ(InputKey(assemble), "");
    if (row.none) {
      EXPECT_EQ(BodyOf(assemble), nullptr);
      continue;
    }
    ASSERT_NE(BodyOf(assemble), nullptr);
    ExpectSame(Measure(BodyOf(assemble)), MeasurePeer(PeerBoolean(row.peer, BuildPeerShape(a), BuildPeerShape(b))));
  }
}

// A removing body holding a hole assembled into a removing body: "PrtInt3"
// before any body is made; into an adding body it subtracts.
TEST_F(BodyBooleanTest, AHoleInAnEqualPolarityRemovingToolIsRefused) {
  for (const char* receiving : {"Remove", "Add"}) {
    SCOPED_TRACE(receiving);
    Restart();
    ZYLIShapeFeatureProperties_var(MainBody().Get())->SetPolarity(ZYLUnicodeString(receiving));
    Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
    second = NewBody("Body.2", "Remove");
    Solid(PeerBox(5, 5, 5, 10, 10, 10), "Second", second);
    ZYLSpecObject* holeType = ZYLPrtFFindStartUp(part, ZYLUnicodeString("Hole"));
    if (!holeType)
      holeType = ZYLPrtFNewStartUp(part, ZYLUnicodeString("Hole"), part->LocateStartUp(ZYLUnicodeString(MfFormFeature)));
    ZYLSpecObject* hole = holeType->Instanciate(ZYLUnicodeString("Hole.1"), part);
    ZYLIMechanicalTool_var tool(second.Get());
    ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(hole))->SetInputFeature(ZYLPrtFHandler(tool->GetLastFeature()));
    tool->AppendFeature(hole);
    // The hole's result: the body's solid as it was.
    part->GetBRepContainer()->CreateReport(ZYLPrtFHandler(hole)->GetName().ConvertToChar(), {}, {MfKeyNone})->StoreBody(BodyOf(ZYLPrtFHandler(tool->GetFirstFeature())));
    ZYLISpecObject_var assemble = booleans->CreateAssemble(MainBody(), second);
    const size_t before = Factory()->GetContainer()->GetObjectCount();
    if (std::string(receiving) == "Remove") {
      EXPECT_EQ(InputKey(assemble), "PrtInt3");
      EXPECT_EQ(Factory()->GetContainer()->GetObjectCount(), before);
    } else {
      EXPECT_EQ(InputKey(assemble), "");
      EXPECT_NE(BodyOf(assemble), nullptr);
    }
  }
}

TEST_F(BodyBooleanTest, TheFactoryMakesItsStartUpsOnceAndPlacesTheFeature) {
  Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
  second = NewBody("Body.2");
  Solid(PeerBox(5, 5, 5, 10, 10, 10), "Second", second);
  EXPECT_EQ(ZYLPrtFFindStartUp(part, PrtAdd), nullptr);
  ZYLISpecObject_var add = booleans->CreateAdd(MainBody(), second);
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(part, PrtAdd);
  ASSERT_NE(startup, nullptr);
  ZYLISpecObject_var again = booleans->CreateAdd(MainBody(), second);
  EXPECT_EQ(ZYLPrtFFindStartUp(part, PrtAdd), startup);
  EXPECT_EQ(booleans->CreateStartUpAdd(part)->GetSpecObject(), startup);
  EXPECT_TRUE(add->IsSubTypeOf(PrtBooleanOperation.ConvertToChar()));
  // After the body's last feature, the part's current feature.
  const std::vector<ZYLSpecObject*>& features = part->GetPrtPart()->GetMainTool()->GetFeatures();
  EXPECT_EQ(features.back(), again->GetSpecObject());
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), again->GetSpecObject());
  ZYLISpecObject_var in;
  ZYLIShapeInOutAccess_var(again.Get())->GetInputFeature(in);
  EXPECT_EQ(in->GetSpecObject(), add->GetSpecObject());
  // No second operand: nothing is made.
  const size_t count = features.size();
  EXPECT_FALSE(booleans->CreateAdd(MainBody(), ZYLISpecObject_var()));
  EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetFeatures().size(), count);
}

// Two overlapping boxes trimmed by picked faces, against the pieces of Open
// CASCADE's booleans picked by the same rule: a removed face takes away the
// piece it bounds, a kept face keeps its piece; the union without lists is
// the fuse.
class TrimTest : public BodyBooleanTest {
 protected:
  const PeerSolid a = PeerBox(0, 0, 0, 10, 10, 10);
  const PeerSolid b = PeerBox(5, 5, 5, 10, 10, 10);
  // A-only, common, B-only.
  TopoDS_Shape Piece(int iPiece) {
    const TopoDS_Shape sa = BuildPeerShape(a), sb = BuildPeerShape(b);
    if (iPiece == 0) return PeerBoolean(PeerOperation::Diff, sa, sb);
    if (iPiece == 1) return PeerBoolean(PeerOperation::Inter, sa, sb);
    return PeerBoolean(PeerOperation::ReverseDiff, sa, sb);
  }
  ZYLISpecObject_var first;
  ZYLISpecObject_var secondSolid;
  void Bodies() {
    first = Solid(a, "First");
    second = NewBody("Body.2");
    secondSolid = Solid(b, "Second", second);
  }
};

TEST_F(TrimTest, TheFacesPickedChooseThePiecesKept) {
  const struct {
    const char* name;
    bool removeTop;     // B's top face (bounds B-only) to remove
    bool keepBottom;    // A's bottom face (bounds A-only) to keep
    bool adjacency;     // B's top to remove by A's bottom as adjacent face
    std::vector<int> pieces;
  } rows[] = {{"remove", true, false, false, {0, 1}}, {"remove and keep", true, true, false, {0, 1}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Bodies();
    ZYLPrtSpecList remove, keep, removeBy, adjacent;
    if (row.removeTop) remove.Append(FaceOf(secondSolid, AtZ(15)));
    if (row.keepBottom) keep.Append(FaceOf(first, AtZ(0)));
    if (row.adjacency) {
      removeBy.Append(FaceOf(secondSolid, AtZ(15)));
      adjacent.Append(FaceOf(first, AtZ(0)));
    }
    ZYLISpecObject_var trim = trims->CreateTrim2(MainBody(), second, remove, keep, row.adjacency ? &removeBy : nullptr,
                                                 row.adjacency ? &adjacent : nullptr, nullptr, nullptr);
    ASSERT_TRUE(trim);
    EXPECT_EQ(InputKey(trim), "");
    ASSERT_NE(BodyOf(trim), nullptr);
    double volume = 0;
    for (int piece : row.pieces) volume += PeerVolume(Piece(piece));
    const Measured ours = Measure(BodyOf(trim));
    EXPECT_NEAR(ours.volume, volume, 1e-6 * volume);
    EXPECT_TRUE(ours.valid);
  }
}

TEST_F(TrimTest, TheUnionIsTheFuseWhateverTheLists) {
  Bodies();
  // Without a first operand nothing is made.
  const size_t count = part->GetPrtPart()->GetMainTool()->GetFeatures().size();
  EXPECT_FALSE(trims->CreateTrim2(ZYLISpecObject_var(), second, ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr, nullptr,
                                  nullptr, nullptr));
  EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetFeatures().size(), count);
  ZYLPrtSpecList remove;
  remove.Append(FaceOf(secondSolid, AtZ(15)));
  ZYLISpecObject_var trim = trims->CreateTrim2(MainBody(), second, remove, ZYLPrtSpecList(), nullptr, nullptr,
                                               nullptr, nullptr);
  EXPECT_EQ(ZYLITrim_var(trim.Get())->Union(), 0);
  ASSERT_NE(BodyOf(trim), nullptr);
  ExpectSame(Measure(BodyOf(trim)),
             MeasurePeer(PeerBoolean(PeerOperation::Union, BuildPeerShape(a), BuildPeerShape(b))));
  // Its properties: an adding boolean, never patterned.
  ZYLIShapeFeatureProperties_var properties(trim.Get());
  EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "Add");
  EXPECT_EQ(properties->CanBePatterned(), 0);
}

// A trim on one body only removes the lumps its faces designate.
TEST_F(TrimTest, OnOneBodyTheLumpsOfTheRemovedFacesGo) {
  Solid(a, "First");
  second = NewBody("Body.2");
  Solid(PeerBox(20, 0, 0, 5, 5, 5), "Second", second);
  ZYLISpecObject_var add = booleans->CreateAdd(MainBody(), second);
  ASSERT_EQ(InputKey(add), "");
  ZYLPrtSpecList remove;
  remove.Append(FaceOf(add, [](const ZYLMathPoint& p) { return std::abs(p.GetX() - 25) < kTolerance; }));
  ASSERT_TRUE(remove[1]);
  // The body whose last feature is the first operand: the lump removal.
  ZYLISpecObject_var trim = trims->CreateTrim2(add, MainBody(), remove, ZYLPrtSpecList(), nullptr, nullptr, nullptr,
                                               nullptr);
  ASSERT_TRUE(trim);
  EXPECT_FALSE(ZYLIPrtBooleanOperation_var(trim.Get())->GetSpecSecondOperand());
  EXPECT_EQ(InputKey(trim), "");
  ASSERT_NE(BodyOf(trim), nullptr);
  ExpectSame(Measure(BodyOf(trim)), MeasurePeer(BuildPeerShape(a)));
}

// A slab through the box cuts its top face in three: the strips over the
// box's two outer pieces and one inside the slab. A face named with an
// adjacent face counts only by its images that share an edge with the
// adjacent face's: the box's top with its x = 0 side picks the strip over
// the left piece alone; with the slab's top, which no image touches,
// nothing. Against Open CASCADE's pieces picked alike.
TEST_F(TrimTest, AnAdjacentFaceChoosesWhichImagesOfTheFaceCount) {
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 10);
  const PeerSolid slab = PeerBox(4, -5, -5, 2, 20, 20);
  const TopoDS_Shape sa = BuildPeerShape(box), sb = BuildPeerShape(slab);
  const TopoDS_Shape fuse = PeerBoolean(PeerOperation::Union, sa, sb);
  const TopoDS_Shape left = BuildPeerShape(PeerBox(0, 0, 0, 4, 10, 10));
  const TopoDS_Shape right = BuildPeerShape(PeerBox(6, 0, 0, 4, 10, 10));
  enum Group { Remove, Keep, RemoveBy, KeepBy };
  enum Adjacent { None, BoxSide, SlabTop };
  const struct {
    const char* name;
    Group group;
    Adjacent adjacent;
    TopoDS_Shape expected;
  } rows[] = {
      {"remove the top: both outer pieces go", Remove, None, sb},
      {"remove the top by its x = 0 side: the left piece goes", RemoveBy, BoxSide,
       PeerBoolean(PeerOperation::Diff, fuse, left)},
      {"remove the top by the slab's top, which no image touches", RemoveBy, SlabTop, fuse},
      {"keep the top by its x = 0 side: the right piece goes", KeepBy, BoxSide,
       PeerBoolean(PeerOperation::Diff, fuse, right)},
      {"keep the top: every piece stays", Keep, None, fuse},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ZYLISpecObject_var boxSolid = Solid(box, "First");
    second = NewBody("Body.2");
    ZYLISpecObject_var slabSolid = Solid(slab, "Second", second);
    ZYLISpecObject_var top = FaceOf(boxSolid, AtZ(10));
    ZYLISpecObject_var adjacent = row.adjacent == BoxSide ? FaceOf(boxSolid, AtX(0))
                                  : row.adjacent == SlabTop ? FaceOf(slabSolid, AtZ(15))
                                                            : ZYLISpecObject_var();
    ASSERT_TRUE(top);
    ASSERT_TRUE(row.adjacent == None || adjacent);
    ZYLPrtSpecList remove, keep, faces, partners;
    if (row.group == Remove) remove.Append(top);
    if (row.group == Keep) keep.Append(top);
    if (row.group == RemoveBy || row.group == KeepBy) {
      faces.Append(top);
      partners.Append(adjacent);
    }
    ZYLISpecObject_var trim = trims->CreateTrim2(
        MainBody(), second, remove, keep, row.group == RemoveBy ? &faces : nullptr,
        row.group == RemoveBy ? &partners : nullptr, row.group == KeepBy ? &faces : nullptr,
        row.group == KeepBy ? &partners : nullptr);
    ASSERT_TRUE(trim);
    EXPECT_EQ(InputKey(trim), "");
    ASSERT_NE(BodyOf(trim), nullptr);
    ExpectSame(Measure(BodyOf(trim)), MeasurePeer(row.expected));
  }
}

// A trim that drops a piece leaves its operands as they were, and the part
// saves and reads back.
TEST_F(TrimTest, ADroppedPieceLeavesTheOperandsWholeAndTheDocumentReadable) {
  // The slab through the box, the box's top removed: both outer pieces go.
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 10);
  const PeerSolid slab = PeerBox(4, -5, -5, 2, 20, 20);
  ZYLISpecObject_var boxSolid = Solid(box, "First");
  second = NewBody("Body.2");
  ZYLISpecObject_var slabSolid = Solid(slab, "Second", second);
  ZYLPrtSpecList remove;
  remove.Append(FaceOf(boxSolid, AtZ(10)));
  ZYLISpecObject_var trim = trims->CreateTrim2(MainBody(), second, remove, ZYLPrtSpecList(), nullptr, nullptr,
                                               nullptr, nullptr);
  ASSERT_TRUE(trim);
  EXPECT_EQ(InputKey(trim), "");
  ASSERT_NE(BodyOf(trim), nullptr);
  const double volume = Measure(BodyOf(trim)).volume;
  EXPECT_NEAR(volume, 800, 1e-6 * 800);
  ExpectSame(Measure(BodyOf(boxSolid)), MeasurePeer(BuildPeerShape(box)));
  ExpectSame(Measure(BodyOf(slabSolid)), MeasurePeer(BuildPeerShape(slab)));
  const std::string name = trim->GetName().ConvertToChar();
  trim = boxSolid = slabSolid = second = ZYLISpecObject_var();
  ASSERT_TRUE(SavedAndReopened());
  ZYLISpecObject_var reread = Named(name.c_str());
  ASSERT_TRUE(reread);
  ASSERT_NE(BodyOf(reread), nullptr);
  EXPECT_NEAR(Measure(BodyOf(reread)).volume, volume, 1e-6 * volume);
}

// The trim reads the second body besides its input: its input-body
// attributes end with "SecondOperand" when that is set. Without one (the
// lump removal), and for the other booleans, they are the shape features'.
TEST_F(TrimTest, TheSecondBodyIsAnInputBodyOfTheTrim) {
  Bodies();
  auto names = [](const ZYLISpecObject_var& iFeature) {
    ZYLListValZYLBaseUnknown_var attributes;
    EXPECT_EQ(ZYLIShapeFeatureBody_var(iFeature.Get())->GetBodyINAttributes(attributes), S_OK);
    std::vector<std::string> out;
    for (const ZYLBaseUnknown_var& attribute : attributes)
      out.emplace_back(ZYLISpecAttribute_var(attribute.Get())->GetName().ConvertToChar());
    return out;
  };
  ZYLISpecObject_var trim = trims->CreateTrim2(MainBody(), second, ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr,
                                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(trim);
  EXPECT_EQ(names(trim), (std::vector<std::string>{ZYLMfResultINAttribute, "SecondOperand"}));
  ZYLListValZYLBaseUnknown_var attributes;
  ZYLIShapeFeatureBody_var(trim.Get())->GetBodyINAttributes(attributes);
  ZYLISpecObject_var held(ZYLISpecAttribute_var(attributes[2].Get())->GetSpecObject(0), ZYLAdopt);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetSpecObject(), ZYLIPrtBooleanOperation_var(trim.Get())->GetSpecSecondOperand()->GetSpecObject());
  // The rest of the access is the shape features': its result after a build.
  EXPECT_EQ(InputKey(trim), "");
  EXPECT_EQ(ZYLIShapeFeatureBody_var(trim.Get())->GetBodyOUT(), BodyOf(trim));

  ZYLISpecObject_var add = booleans->CreateAdd(MainBody(), second);
  EXPECT_EQ(names(add), std::vector<std::string>{ZYLMfResultINAttribute});
  ZYLISpecObject_var lumps = trims->CreateTrim2(add, MainBody(), ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr,
                                                nullptr, nullptr, nullptr);
  ASSERT_TRUE(lumps);
  EXPECT_EQ(names(lumps), std::vector<std::string>{ZYLMfResultINAttribute});
}

// Null elements handed to the factory stay in place (the pairs aligned)
// and give no face; a paired list longer than its partner reads nothing
// past the partner's end.
TEST_F(TrimTest, NullAndUnpairedElementsGiveNoFace) {
  Bodies();
  ZYLPrtSpecList remove, removeBy, adjacent;
  remove.Append(ZYLISpecObject_var());
  remove.Append(FaceOf(secondSolid, AtZ(15)));
  removeBy.Append(ZYLISpecObject_var());
  removeBy.Append(FaceOf(secondSolid, AtZ(15)));
  adjacent.Append(ZYLISpecObject_var());
  adjacent.Append(FaceOf(first, AtZ(0)));
  ZYLISpecObject_var trim =
      trims->CreateTrim2(MainBody(), second, remove, ZYLPrtSpecList(), &removeBy, &adjacent, nullptr, nullptr);
  ZYLISpecAttrAccess_var access(trim.Get());
  EXPECT_EQ(access->GetListSize(PrtRemoveFaces.ConvertToChar()), 2);
  EXPECT_EQ(access->GetListSize(PrtAdjacentForRemoveFaces.ConvertToChar()), 2);
  EXPECT_EQ(InputKey(trim), "");
  EXPECT_NE(BodyOf(trim), nullptr);
  // An extra face to remove by adjacency without its partner.
  ZYLITrim_var(trim.Get())->AddFaceToRemove2(FaceOf(first, AtX(0)), ZYLISpecObject_var());
  EXPECT_EQ(access->GetListSize(PrtRemoveByAdjacentFaces.ConvertToChar()), 3);
  EXPECT_EQ(InputKey(trim), "");
}

// Replacing a face to remove: by a face of the second operand, featurized
// there; by a face on neither operand, refused and the list unchanged.
TEST_F(TrimTest, AReplaceFindsTheSupportBeforeWithdrawing) {
  Bodies();
  ZYLISpecObject_var third = NewBody("Body.3");
  ZYLISpecObject_var elsewhere = Solid(PeerBox(50, 0, 0, 5, 5, 5), "Elsewhere", third);
  ZYLPrtSpecList remove;
  ZYLISpecObject_var old = FaceOf(secondSolid, AtZ(15));
  remove.Append(old);
  ZYLISpecObject_var trim = trims->CreateTrim2(MainBody(), second, remove, ZYLPrtSpecList(), nullptr, nullptr,
                                               nullptr, nullptr);
  ZYLIReplace_var replace(trim.Get());
  ASSERT_TRUE(replace);
  ZYLISpecAttrAccess_var access(trim.Get());
  const char* key = "RemoveFacesList";
  auto picked = [this](const ZYLISpecObject_var& iFeature, double iX) {
    ZYLBody* body = BodyOf(iFeature);
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      static_cast<ZYLEdge*>(edges[1])->GetVertices(&start, &end);
      bool all = true;
      for (int e = 1; e <= edges.Size(); ++e) {
        static_cast<ZYLEdge*>(edges[e])->GetVertices(&start, &end);
        all = all && std::abs(start->GetPoint()->GetMathPoint().GetX() - iX) < kTolerance &&
              std::abs(end->GetPoint()->GetMathPoint().GetX() - iX) < kTolerance;
      }
      if (all) {
        auto* access = new ZYLMfBRepAccess({face}, iFeature);
        ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
        access->Release();
        return held;
      }
    }
    return ZYLBaseUnknown_var();
  };
  ZYLBaseUnknown_var onNeither = picked(elsewhere, 55);
  ASSERT_TRUE(onNeither);
  ZYLBaseUnknown* element = onNeither.Get();
  EXPECT_EQ(replace->Replace(PrtRemoveFaces, element, old.Get()), E_FAIL);
  EXPECT_EQ(access->GetListSize(key), 1);
  EXPECT_EQ(access->GetSpecObject(key, 1)->GetSpecObject(), old->GetSpecObject());

  ZYLBaseUnknown_var onSecond = picked(secondSolid, 15);
  ASSERT_TRUE(onSecond);
  element = onSecond.Get();
  EXPECT_EQ(replace->Replace(PrtRemoveFaces, element, old.Get()), S_OK);
  EXPECT_EQ(access->GetListSize(key), 1);
  EXPECT_NE(access->GetSpecObject(key, 1)->GetSpecObject(), old->GetSpecObject());
  EXPECT_TRUE(ZYLIMfBRep_var(access->GetSpecObject(key, 1).Get()));
  // The adjacency lists accept nothing.
  ZYLUnicodeString message;
  int validity = 1;
  EXPECT_EQ(replace->IsElementValidForReplace(PrtRemoveByAdjacentFaces, onSecond.Get(), message, validity, nullptr),
            E_FAIL);
  EXPECT_EQ(validity, 0);
}

// A boolean of each kind rebuilt again and again: each build's result takes
// the place of the last in the part's geometry (each rebuild left one body
// more), so the part's bodies stay as many as after the first build, and
// the solid stays the peer's. The former result goes whole, with its cells,
// domains and geometry (they stayed, about 120 objects and 5 KB of the
// saved file per rebuild): the part's objects and its file stay as they
// were after the first build.
TEST_F(BodyBooleanTest, RebuiltBooleansLeaveNoFormerResultBehind) {
  const PeerSolid first = PeerBox(0, 0, 0, 10, 10, 10), other = PeerBox(5, 5, 5, 10, 10, 10);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    Restart();
    ZYLISpecObject_var feature = Between(first, other, kind.create);
    ASSERT_TRUE(feature);
    ASSERT_EQ(InputKey(feature), "");
    saved = (std::filesystem::temp_directory_path() / ("bodies_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    // The part's bodies, all its objects and the size of its saved file.
    const auto measured = [&] {
      std::vector<ZYLKRNObject*> objects;
      Factory()->GetContainer()->ListObjects(objects);
      const auto bodies = std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
        return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
      });
      document->storageName(saved.c_str());
      ZYLIPersistent_var(document)->SaveAs(saved.c_str(), 0);
      std::error_code ec;
      return std::make_tuple(bodies, objects.size(), std::filesystem::file_size(saved, ec));
    };
    const auto before = measured();
    const Measured peer = MeasurePeer(PeerBoolean(kind.peer, BuildPeerShape(first), BuildPeerShape(other)));
    for (int rebuild = 1; rebuild <= 3; ++rebuild) {
      SCOPED_TRACE(rebuild);
      ASSERT_EQ(InputKey(feature), "");
      EXPECT_EQ(measured(), before);
      ExpectSame(Measure(BodyOf(feature)), peer);
      EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), BodyOf(feature));
    }
  }
}

}  // namespace
}  // namespace body_features
