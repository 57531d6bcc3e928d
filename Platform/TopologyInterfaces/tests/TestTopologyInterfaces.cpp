/*
 * Exercises the default bodies of the topology interfaces through minimal concrete classes. An
 * interface is tried first with a modeler object attached through SetInterface, then with none.
 * The duplicator base is checked for the list of bodies it keeps, and the boundary iterator for
 * its refusal of p-curves. RaisedId turns a thrown error into an id that the tests can compare.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNObject.h"
#include "ZYLSmartBodyDuplicator.h"
#include "ZYLTopIterators.h"

namespace {

// Runs fn and answers the id of the error it raised, or 0 when it raised nothing. An exception
// that carries no error gives 0xFFFFFFFF, so it is not mistaken for a normal return. Exceptions of
// other types are not caught here.
uint32_t RaisedId(const std::function<void()>& fn) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    return e.Peek() ? e.Peek()->GetId() : 0xFFFFFFFFu;
  }
  return 0;
}

// A concrete object behind an interface, as the topology library makes
// them: a modeler object with a base-object side, and a separate interface.
struct Concrete : ZYLBaseUnknown, ZYLKRNObject {
  uint32_t GetTypeCode() const override { return 0x09200003; }  // a face
};

// Stubs the pure topology operations only, so the modeler-object calls made on it run the base
// bodies under test.
struct Interface : ZYLTopology {
  void GetBoundingBox(ZYLMathBox& box) const override { box.SetToEmpty(); }
  void GetAllCells(ZYLListPtrZYLCell& cells, short) override { cells.RemoveAll(); }
  unsigned char IsInside(ZYLBody*) override { return 0; }
  void Touch(ZYLBody*) override {}
};

TEST(TopologyInterfaces, BaseOperationsReachTheObjectBehind) {
  ZYLKRNContainer container;
  auto* object = new Concrete;
  container.Add(object);
  Interface itf;
  object->SetInterface(&itf);
  EXPECT_EQ(itf.GetKRNObject(), object);
  EXPECT_EQ(itf.GetPersistentTag(), object->GetPersistentTag());
  EXPECT_EQ(itf.GetContainer(), &container);
  EXPECT_EQ(itf.IsATypeOf(0x09000002), 1);
  EXPECT_EQ(itf.IsATypeOf(0x09100003), 0);
  itf.SetExplicit();
  EXPECT_EQ(object->IsExplicit(), 1);
  EXPECT_EQ(itf.PutAttribute(3, object, 4, 1), 1);
  int size = 0;
  EXPECT_EQ(itf.GetAttribute(3, size), object);
  // The cast picks the overload, since AddReference also takes a ZYLBaseUnknown pointer. A null
  // referrer still raises the use count to 1, and the matching release at the end of the test
  // takes it back.
  object->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_EQ(itf.GetUseCount(), 1u);
  // Completion comes after SetExplicit because it freezes the object: from here on SetMode, which
  // SetExplicit calls, raises FrozenObject.
  itf.Completed(1, "done");
  EXPECT_EQ(itf.IsModifiable(), 0);
  EXPECT_EQ(RaisedId([&] { itf.SetMode(0); }), ZYLKRNError::FrozenObject);
  // The referrer given as an interface is the object behind it.
  auto* other = new Concrete;
  container.Add(other);
  EXPECT_EQ(other->AddReference(static_cast<const ZYLBaseUnknown*>(&itf)), 1u);
  EXPECT_EQ(other->GetReferrers()[0], object);
  other->ReleaseReference(static_cast<const ZYLBaseUnknown*>(&itf));
  object->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

TEST(TopologyInterfaces, AnInterfaceWithNothingBehindAnswersZero) {
  Interface itf;
  EXPECT_EQ(itf.GetKRNObject(), nullptr);
  EXPECT_EQ(itf.GetPersistentTag(), 0u);
  EXPECT_EQ(itf.GetContainer(), nullptr);
  EXPECT_EQ(itf.IsModifiable(), 0);
  EXPECT_EQ(itf.PutAttribute(1, nullptr, 0, 1), 0);
  // Starts at a nonzero value so that the later check for 0 proves GetAttribute wrote to it.
  int size = 7;
  EXPECT_EQ(itf.GetAttribute(1, size), nullptr);
  EXPECT_EQ(size, 0);
  itf.SetMode(1);  // nothing to change
  EXPECT_EQ(itf.IsExplicit(), 0);
}

struct Duplicator : ZYLSmartBodyDuplicator {
  using ZYLSmartBodyDuplicator::ZYLSmartBodyDuplicator;
  ZYLCell* GetDuplicatedCell(ZYLCell* cell) const override { return cell; }
  ZYLDomain* GetDuplicatedDomain(ZYLDomain* domain) const override { return domain; }
  void ResetLogFilter() override {}
  void AddLogFilter(uint32_t) override {}
  void Run() override {}
};

TEST(TopologyInterfaces, SmartDuplicatorKeepsDistinctInitialBodies) {
  Duplicator d(nullptr);
  auto* a = reinterpret_cast<ZYLBody*>(0x1000);  // never dereferenced
  auto* b = reinterpret_cast<ZYLBody*>(0x2000);
  d.AddInitialBody(a);
  d.AddInitialBody(nullptr);
  d.AddInitialBody(b);
  // The second a is found by Locate and skipped, as the null was, so the four calls leave two
  // bodies in order of first insertion.
  d.AddInitialBody(a);
  ZYLListPtrZYLBody bodies;
  d.GetInitialBodies(bodies);
  ASSERT_EQ(bodies.Size(), 2);
  EXPECT_EQ(bodies[1], a);
  EXPECT_EQ(bodies[2], b);
  EXPECT_EQ(d.GetDuplicatedBody(), nullptr);
  EXPECT_EQ(d.GetJournal(), nullptr);
  EXPECT_EQ(d.GetFullDuplication(), 0);
  d.SetFullDuplication(1);
  EXPECT_EQ(d.GetFullDuplication(), 1);
}

// Overrides only the three-argument Next. Without the using declaration that override would hide
// the seven-argument form, and the call with p-curves on this type would not compile.
struct PlainBoundary : ZYLBoundaryIterator {
  ZYLBoundaryIterator* Duplicate() const override { return new PlainBoundary; }
  ZYLCell* GetElement() const override { return nullptr; }
  void SetElement(ZYLCell*) override {}
  void Reset() override {}
  using ZYLBoundaryIterator::Next;
  ZYLCell* Next(short*, ZYLDomain**, short*) override { return nullptr; }
};

TEST(TopologyInterfaces, BoundaryIteratorWithoutPCurvesRefusesThem) {
  PlainBoundary it;
  short o = 0;
  EXPECT_EQ(it.Next(&o, nullptr, nullptr), nullptr);
  // Seven arguments select the inherited body, which throws before it touches the null pointers.
  EXPECT_EQ(RaisedId([&] { it.Next(&o, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }),
            ZYLKRNError::InvalidInput);
}

}  // namespace
