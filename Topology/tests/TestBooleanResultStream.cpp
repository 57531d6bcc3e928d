// A difference's result written with its factory's container and read
// back: a box drilled by a cylinder through it. The intersection vertices
// that replace their support point on the way leave no point the boolean
// removed in any vertex's macro point (such a member is written as a tag
// that no object of the file has, and the file no longer reads), with the
// simplification on and off; without simplification the container reads
// back with the result body whole.
#include <gtest/gtest.h>

#include <vector>

#include "TestPeerBodies.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLMacroPoint.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The box minus the cylinder, its operands removed.
ZYLBody* BooleanResultStreamDrill(ZYLGeoFactoryKRN& factory, unsigned char noSimplification) {
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 4, 4, 2));
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(2, 2, -1, 1, 4));
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  op.SetNoSimplif(noSimplification);
  ZYLBody* drilled = op.Diff(box, cylinder);
  op.RemoveBody(box);
  op.RemoveBody(cylinder);
  return drilled;
}

// The members of the container's macro points that are not its objects.
int BooleanResultStreamDeadMembers(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  int dead = 0;
  for (ZYLKRNObject* object : objects)
    if (auto* macro = dynamic_cast<ZYLMacroPoint*>(object))
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
        ZYLPoint* point = macro->GetPoint(i);
        dead += point->IsDeleted() || container.FindObjectFromTag(point->GetPersistentTag()) != point;
      }
  return dead;
}

TEST(BooleanResultStream, MacroPointsKeepNoRemovedPoint) {
  for (const unsigned char noSimplification : {0, 1}) {
    ZYLGeoFactoryKRN factory;
    ZYLBody* drilled = BooleanResultStreamDrill(factory, noSimplification);
    ASSERT_NE(drilled, nullptr);
    EXPECT_EQ(BooleanResultStreamDeadMembers(*factory.GetContainer()), 0) << "no simplification " << +noSimplification;
  }
}

TEST(BooleanResultStream, UnsimplifiedDifferenceReadsBack) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* drilled = BooleanResultStreamDrill(factory, 1);
  ASSERT_NE(drilled, nullptr);
  ZYLListPtrZYLCell faces;
  drilled->GetAllCells(faces, 2);
  const uint32_t tag = ZYLKRNObject::FromInterface(drilled)->GetPersistentTag();
  ZYLKRNStream stream;
  ASSERT_EQ(ZYLSaveKRNContainer(&factory, stream), S_OK);
  ZYLKRNStream written(stream.GetData(), stream.GetSize());
  ZYLGeoFactoryKRN* read = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(written, read), S_OK);
  auto* body = dynamic_cast<ZYLCXBody*>(read->GetContainer()->FindObjectFromTag(tag));
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell facesBack;
  body->GetBodyInterface()->GetAllCells(facesBack, 2);
  EXPECT_EQ(facesBack.Size(), faces.Size());
  KRNCloseRootContainer(read);
}

}  // namespace
