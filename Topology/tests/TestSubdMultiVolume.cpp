// The multi-volume operand: the intersection test of two operands whose
// boxes are apart (with and without a stop flag, inputs untouched), the
// selection of a relimitation's pieces by side and position, the
// destructor that never throws and the isolation that refuses a skin
// shell without container, and the cleaners that end a session.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSkinRelimit.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// A subdivision volume whose box on support is given (the volume's own
// box comes with its positions); allocated outside the volumes' pool.
class MultiVolumeBoxedVolume : public ZYLSubdVolume {
 public:
  explicit MultiVolumeBoxedVolume(const ZYLMathBox& box) : _box(box) {}
  static void* operator new(size_t size) { return ::operator new(size); }
  static void operator delete(void* object) { ::operator delete(object); }
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override { return &_box; }

 private:
  ZYLSubdBoundingBoxXYZ _box;
};

// A multi-volume, deleted however the test ends.
struct MultiVolumeDeleter {
  void operator()(ZYLSubdMultiVolume* multi) const { delete multi; }
};
using MultiVolumePtr = std::unique_ptr<ZYLSubdMultiVolume, MultiVolumeDeleter>;

// Two box operands in one run, each volume standing behind a boxed
// subdivision volume, filled into one multi-volume each.
class MultiVolumeOperandsTest : public ::testing::Test {
 protected:
  void Operands(const ZYLMathPoint& low1, const ZYLMathPoint& high1, const ZYLMathPoint& low2,
                const ZYLMathPoint& high2) {
    first = std::make_unique<SubdBoxOperand>(factory, low1, high1);
    second = std::make_unique<SubdBoxOperand>(factory, low2, high2);
    for (SubdBoxOperand* operand : {first.get(), second.get()}) {
      const ZYLMathBox box(operand == first.get() ? low1 : low2, operand == first.get() ? high1 : high2);
      operand->volume->LinkOccurence(new MultiVolumeBoxedVolume(box));
    }
    run.Get().SetActiveBody(first->faces.body);
    mine.reset(new ZYLSubdMultiVolume());
    its.reset(new ZYLSubdMultiVolume());
    mine->FillWithBody(first->faces.body);
    its->FillWithBody(second->faces.body);
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  std::unique_ptr<SubdBoxOperand> first;
  std::unique_ptr<SubdBoxOperand> second;
  MultiVolumePtr mine;
  MultiVolumePtr its;
};

// Operands apart: no shell pair is intersected, the answer is False with
// or without a stop flag (left 0), and the operands are as they were:
// six faces a shell, no composite, nothing touched.
TEST_F(MultiVolumeOperandsTest, DisjointBoxesDoNotMeetAndStayUntouched) {
  Operands(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 0, 0), ZYLMathPoint(4, 1, 1));
  ASSERT_EQ(mine->GetVolumes().GetCount(), 1);
  ASSERT_EQ(its->GetVolumes().GetCount(), 1);
  ASSERT_EQ(mine->GetShells().GetCount(), 0);
  ZYLSubdBoolean met = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { met = mine->IntersectTopologyMulti(its.get(), nullptr); }), 0u);
  EXPECT_EQ(met, ZYLSubdFalse);
  int stop = 7;
  met = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { met = its->IntersectTopologyMulti(mine.get(), &stop); }), 0u);
  EXPECT_EQ(met, ZYLSubdFalse);
  EXPECT_EQ(stop, 0);
  for (SubdBoxOperand* operand : {first.get(), second.get()}) {
    ZYLCXShell* shell = operand->Shell();
    EXPECT_EQ(shell->GetNbFaces(), 6);
    EXPECT_EQ(shell->GetComposite(), nullptr);
    EXPECT_FALSE(shell->ZYLKRNObject::IsTouched());
  }
  // The box of the operand encloses its volume, once filled.
  const ZYLMathBox* box = mine->CalculateBoxOnSupport()->GetXYZ()->GetMathBox();
  EXPECT_DOUBLE_EQ(box->GetHigh().GetX(), 1.0);
  mine->GetVolumes().RemoveAllFrom(0);
  its->GetVolumes().RemoveAllFrom(0);
}

// Filled from two bodies, the box encloses both.
TEST_F(MultiVolumeOperandsTest, FillingTwiceUnitesTheBoxes) {
  Operands(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 2, 0), ZYLMathPoint(4, 3, 1));
  mine->FillWithBody(second->faces.body);
  EXPECT_EQ(mine->GetVolumes().GetCount(), 2);
  const ZYLMathBox* box = mine->CalculateBoxOnSupport()->GetXYZ()->GetMathBox();
  EXPECT_DOUBLE_EQ(box->GetLow().GetX(), 0.0);
  EXPECT_DOUBLE_EQ(box->GetHigh().GetX(), 4.0);
  EXPECT_DOUBLE_EQ(box->GetHigh().GetY(), 3.0);
  EXPECT_EQ(RaisedId([&] { mine->FillWithBody(nullptr); }), ZYLSubdErrAbort);
  mine->GetVolumes().RemoveAllFrom(0);
  its->GetVolumes().RemoveAllFrom(0);
}

// A teardown that raises on every composite still frees them all: each
// shell forgets its composite, no composite is left in its pool, and the
// first error comes out (an unoriented simplification flag makes each
// composite's destruction raise before it starts).
TEST_F(MultiVolumeOperandsTest, FailedTeardownStillFreesEveryComposite) {
  Operands(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 2, 0), ZYLMathPoint(4, 3, 1));
  mine->FillWithBody(second->faces.body);
  ASSERT_EQ(mine->GetVolumes().GetCount(), 2);
  const PoolCounts pools = PoolLiveCounts();
  for (SubdBoxOperand* operand : {first.get(), second.get()}) ASSERT_NE(operand->Shell()->CreateComposite(), nullptr);
  EXPECT_EQ(RaisedId([&] { mine->DestroyComposites(ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  for (SubdBoxOperand* operand : {first.get(), second.get()}) EXPECT_EQ(operand->Shell()->GetComposite(), nullptr);
  EXPECT_EQ(PoolsChangedSince(pools, {"ZYLSubdArray"}), "");
  // A volume on its own frees its shell's composite the same way.
  ASSERT_NE(first->Shell()->CreateComposite(), nullptr);
  auto* volume = dynamic_cast<ZYLSubdVolume*>(mine->GetVolumes()[0]);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(RaisedId([&] { volume->DestroyComposites(ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(first->Shell()->GetComposite(), nullptr);
  EXPECT_EQ(PoolsChangedSince(pools, {"ZYLSubdArray"}), "");
  mine->GetVolumes().RemoveAllFrom(0);
  its->GetVolumes().RemoveAllFrom(0);
}

// A box never filled, and an isolation with volumes left, are refused.
TEST(MultiVolume, UnfilledBoxAndIsolationWithVolumesAreRefused) {
  ZYLSubdParametersScope run;
  MultiVolumePtr multi(new ZYLSubdMultiVolume());
  EXPECT_EQ(RaisedId([&] { multi->CalculateBoxOnSupport(); }), ZYLSubdErrAbort);
  MultiVolumeBoxedVolume volume(ZYLMathBox(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1)));
  multi->AddVolume(&volume);
  EXPECT_EQ(RaisedId([&] { multi->Isolate(); }), ZYLSubdErrAbort);
  multi->GetVolumes().RemoveAllFrom(0);
}

// In a run, a skin shell that has neither federator nor container is
// refused by Isolate (0x2000d); deleting the multi-volume that holds it
// does not throw, and the shell stays.
TEST(MultiVolume, ContainerlessSkinShellIsRefusedByIsolateNotByDelete) {
  ZYLSubdParametersScope run;
  run.Get().SetSubdSession(ZYLSubdTrue);
  auto* shell = new ZYLCXShell;
  ASSERT_EQ(shell->GetContainer(), nullptr);
  MultiVolumePtr multi(new ZYLSubdMultiVolume());
  multi->AddShell(shell);
  EXPECT_EQ(RaisedId([&] { multi->Isolate(); }), ZYLSubdErrAbort);
  // A session flag that is neither True nor False is refused there too.
  run.Get().SetSubdSession(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { multi->Isolate(); }), ZYLSubdErrAbort);
  run.Get().SetSubdSession(ZYLSubdTrue);
  EXPECT_NO_THROW(multi.reset());
  EXPECT_FALSE(shell->IsDeleted());
  delete shell;
}

// Handing its skin shells to the active body needs one: without it,
// Isolate refuses (0x2000d) before any shell loses its composite.
TEST(MultiVolume, Only3DIsolationWithoutActiveBodyChangesNothing) {
  ZYLSubdParametersScope run;
  run.Get().SetSubdSession(ZYLSubdFalse);
  auto shell = std::make_unique<ZYLCXShell>();
  shell->CreateEmptyComposite();
  ZYLSubdCompositeShell* composite = shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  MultiVolumePtr multi(new ZYLSubdMultiVolume());
  multi->SetOnly3D(1);
  multi->AddShell(shell.get());
  EXPECT_EQ(RaisedId([&] { multi->Isolate(); }), ZYLSubdErrAbort);
  EXPECT_EQ(shell->GetComposite(), composite);
  EXPECT_EQ(multi->GetShells().GetCount(), 1);
  multi.reset();
  if (shell->GetComposite() != composite) return;
  composite->Destroy(ZYLSubdFalse);
  delete composite;
}

// A piece of a relimitation: its position against the other operand,
// whether it may be changed, and whether it went.
class MultiVolumePiece : public ZYLSubdOccurence {
 public:
  MultiVolumePiece(ZYLSubdPosition position, bool* gone) : _position(position), _gone(gone) {}
  ~MultiVolumePiece() override {
    if (_gone) *_gone = true;
  }
  ZYLSubdPosition RetrievePositionVs3DDisconnector() override { return _position; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  void Destroy(ZYLSubdArrayOccurenceP*) override {}

 private:
  ZYLSubdPosition _position;
  bool* _gone;
};

// SelectMulti keeps a piece on the kept side (IN with side True, OUT
// with side False) or of unknown position, drops (destroys) one on the
// other side, refuses any other position; the other operand is deleted.
TEST(MultiVolume, SelectionKeepsOrDropsByPositionAndSide) {
  const struct {
    const char* name;
    ZYLSubdBoolean side;
    ZYLSubdPosition position;
    bool kept;
    uint32_t raised;
  } rows[] = {
      {"in, side true", ZYLSubdTrue, ZYLSubdPosIn, true, 0},
      {"out, side true", ZYLSubdTrue, ZYLSubdPosOut, false, 0},
      {"unknown, side true", ZYLSubdTrue, ZYLSubdPosUnknown, true, 0},
      {"in, side false", ZYLSubdFalse, ZYLSubdPosIn, false, 0},
      {"out, side false", ZYLSubdFalse, ZYLSubdPosOut, true, 0},
      {"unknown, side false", ZYLSubdFalse, ZYLSubdPosUnknown, true, 0},
      {"boundary", ZYLSubdTrue, ZYLSubdPosBoundary, true, ZYLSubdErrAbort},
      {"in, side unset", ZYLSubdUnset, ZYLSubdPosIn, true, ZYLSubdErrAbort},
  };
  ZYLSubdParametersScope run;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    bool gone = false;
    auto* piece = new MultiVolumePiece(row.position, &gone);
    ZYLSubdArrayOccurenceP results(2);
    results.Add(piece);
    ZYLSubdArrayCXShellP shells(2);
    MultiVolumePtr mine(new ZYLSubdMultiVolume());
    auto* other = new ZYLSubdMultiVolume();
    EXPECT_EQ(RaisedId([&] { mine->SelectMulti(other, &results, &shells, row.side, 0); }), row.raised);
    if (row.raised) delete other;
    EXPECT_EQ(results.GetCount(), row.kept ? 1 : 0);
    EXPECT_EQ(gone, !row.kept);
    if (!gone) delete piece;
  }
}

// Dropping a non-modifiable piece keeps it (no journal: nothing
// reported); an answer other than True or False is refused.
TEST(MultiVolume, SkinRelimitDropKeepsPiecesOfTheOperands) {
  class Frozen : public MultiVolumePiece {
   public:
    Frozen(ZYLSubdBoolean modifiable, bool* gone) : MultiVolumePiece(ZYLSubdPosOut, gone), _modifiable(modifiable) {}
    ZYLSubdBoolean IsModifiable() override { return _modifiable; }

   private:
    ZYLSubdBoolean _modifiable;
  };
  ZYLSubdParametersScope run;
  bool gone = false;
  Frozen kept(ZYLSubdFalse, &gone);
  EXPECT_EQ(RaisedId([&] { RemoveOccIfModifiableForSkinRelimit(&kept); }), 0u);
  EXPECT_FALSE(gone);
  Frozen unknown(ZYLSubdUnset, nullptr);
  EXPECT_EQ(RaisedId([&] { RemoveOccIfModifiableForSkinRelimit(&unknown); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(RaisedId([&] { RemoveOccIfModifiableForSkinRelimit(nullptr); }), ZYLSubdErrAbort);
}

// The cleaner that ends most operators: the intersection result goes and
// every parameter is back at rest; with the scar switch on, the session
// is kept for inspection.
TEST(SubdBooleanCleaner, ResetsTheSessionUnlessTheScarIsKept) {
  ZYLSubdParametersScope run;
  ZYLSubdParameters& p = run.Get();
  ZYLSubdArrayOccurenceP result(1);
  const auto dirty = [&] {
    p.SetSubdSession(ZYLSubdTrue);
    p.SetInterTopoResult(&result);
    p.SetFaceJournalling(ZYLSubdFalse);
    p.SetReportOnAdjacent(ZYLSubdTrue);
    p.SetAttributeKeyForFacesToIntersect(3);
    p.SetTemporarySubdRemaining(2);
    p.SetOptimizedUnion(1, ZYLSubdTrue);
    p.SetNoSimplif(ZYLSubdTrue);
  };
  dirty();
  ZYLSubdBooleanCleaner(nullptr, nullptr, 0);
  EXPECT_EQ(p.GetSubdSession(), ZYLSubdFalse);
  EXPECT_EQ(p.GetInterTopoResult(), nullptr);
  EXPECT_EQ(p.GetFaceJournalling(), ZYLSubdTrue);
  EXPECT_EQ(p.GetReportOnAdjacent(), ZYLSubdFalse);
  EXPECT_EQ(p.GetAttributeKeyForFacesToIntersect(), 0);
  EXPECT_EQ(p.GetTemporarySubdRemaining(), 0);
  EXPECT_EQ(p.GetOptimizedUnion(1), ZYLSubdFalse);
  EXPECT_EQ(p.GetNoSimplif(), ZYLSubdFalse);

  dirty();
  ZYLTrace* scar = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchScar);
  const int previous = *scar->GetOnOffPointer();
  *scar->GetOnOffPointer() = 1;
  ZYLSubdBooleanCleaner(nullptr, nullptr, 0);
  *scar->GetOnOffPointer() = previous;
  EXPECT_EQ(p.GetInterTopoResult(), nullptr);
  EXPECT_EQ(p.GetSubdSession(), ZYLSubdTrue);
  EXPECT_EQ(p.GetTemporarySubdRemaining(), 2);
}

// The cleaners on a body that went through no subdivision leave it as it
// was: faces, shells and volume in place, nothing touched.
TEST(SubdBooleanCleaner, CleansAnUncutBodyWithoutHarm) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  SubdBoxOperand box(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 1, 1));
  ZYLListPtrZYLBody bodies;
  bodies.Append(box.faces.bodyItf);
  EXPECT_EQ(RaisedId([&] { ZYLSubdBooleanCleaner(bodies); }), 0u);
  EXPECT_EQ(box.Shell()->GetNbFaces(), 6);
  EXPECT_EQ(box.Shell()->GetComposite(), nullptr);
  EXPECT_NEAR(SubdCellVolume(box.volume, SubdShellReading::AsBuilt), 2.0, 1e-9);
}

// A skin of one operand that no skin of the other takes, and that the
// other operand cannot recover either, is a lost confusion (0x2000d); the
// skins are left as found.
TEST(MultiVolume, SkinWithoutPartnerIsALostConfusion) {
  ZYLSubdParametersScope run;
  MultiVolumePtr mine(new ZYLSubdMultiVolume());
  MultiVolumePtr its(new ZYLSubdMultiVolume());
  auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
  ZYLSubdArrayIntersectionSkinP first(2), second(2);
  first.Add(skin.get());
  EXPECT_EQ(RaisedId([&] { mine->ComputeMissedConfusions(its.get(), &first, &second); }), ZYLSubdErrAbort);
  EXPECT_EQ(first.GetCount(), 1);
  EXPECT_EQ(RaisedId([&] { its->RetrieveLostConfusion(&first); }), ZYLSubdErrAbort);
  // Skins compared must each share exactly one face.
  auto other = std::make_unique<ZYLSubdIntersectionSkin>();
  second.Add(other.get());
  EXPECT_EQ(RaisedId([&] { mine->ComputeMissedConfusions(its.get(), &first, &second); }), ZYLSubdErrAbort);
  EXPECT_EQ(second.GetCount(), 1);
}

// One operand's volume against the other's skin shell, overlapping at a
// corner: the skin shell is touched by its pairs with the volume's shell,
// so the operands meet. (The reports leave vertices missing here: the
// report switch lets them pass.)
TEST(MultiVolume, AVolumeMeetsTheSkinShellItTouches) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  Cube first(factory, ZYLMathPoint(0, 0, 0), 2, true);
  Cube second(factory, ZYLMathPoint(1, 1, 1), 2, true);
  ZYLBody* result = factory.CreateBody();
  run.Get().SetActiveBody(dynamic_cast<ZYLCXBody*>(result->GetImpl()));
  run.Get().SetSubdSession(ZYLSubdTrue);
  MultiVolumePtr mine(new ZYLSubdMultiVolume());
  MultiVolumePtr its(new ZYLSubdMultiVolume());
  for (auto [multi, cube] : {std::pair{mine.get(), &first}, std::pair{its.get(), &second}}) {
    cube->body->Activate();
    cube->shell->SetOriVsFederator(ZYLSubdTrue);
    multi->FillWithBody(cube->body);
  }
  // The second operand holds the cube's shell as a skin shell (its box
  // stays the one filled).
  its->GetVolumes().RemoveAllFrom(0);
  its->AddShell(second.shell);
  ZYLTrace* report = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchReport);
  const int previous = *report->GetOnOffPointer();
  *report->GetOnOffPointer() = 1;
  ZYLSubdBoolean met = ZYLSubdUnset;
  const uint32_t raised = RaisedId([&] { met = mine->IntersectTopologyMulti(its.get(), nullptr); });
  *report->GetOnOffPointer() = previous;
  EXPECT_EQ(raised, 0u);
  EXPECT_TRUE(first.shell->ZYLKRNObject::IsTouched());
  EXPECT_TRUE(second.shell->ZYLKRNObject::IsTouched());
  EXPECT_EQ(met, ZYLSubdTrue);
  its->GetShells().RemoveAllFrom(0);
  mine->GetVolumes().RemoveAllFrom(0);
  ZYLListPtrZYLBody bodies;
  bodies.Append(first.bodyItf);
  bodies.Append(second.bodyItf);
  bodies.Append(result);
  ZYLSubdBooleanCleaner(bodies);
}

// The multi-volume hands the results to their first volume: a keep value
// other than -1 and 1 is refused (0x2000d) once every volume has updated
// its links, so a volume whose shell has no composite yet stops the call
// first (0x2000c). Nothing is made or destroyed either way.
TEST(MultiVolume, CleanCompatibleResultsRefusesOtherKeepsAfterEveryVolumeUpdatedItsLinks) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  SubdBoxOperand a(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
  SubdBoxOperand b(factory, ZYLMathPoint(2, 0, 0), ZYLMathPoint(3, 1, 1));
  ZYLSubdArrayOccurenceP results(2);
  results.Add(a.volume->GetSubdVolume());
  results.Add(b.volume->GetSubdVolume());
  MultiVolumePtr multi(new ZYLSubdMultiVolume());
  ZYLSubdCompositeShell first, second;
  first.LinkShell(a.Shell());
  EXPECT_EQ(RaisedId([&] { multi->CleanCompatibleResults(&results, ZYLSubdUnset); }), ZYLSubdErrLinkBroken);
  second.LinkShell(b.Shell());
  EXPECT_EQ(RaisedId([&] { multi->CleanCompatibleResults(&results, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(a.Shell()->GetComposite(), &first);
  EXPECT_EQ(b.Shell()->GetComposite(), &second);
  first.UnlinkShell(a.Shell());
  second.UnlinkShell(b.Shell());
}

}  // namespace
