// The in-memory entity store: record numbers and coded numbers, member
// walks (also while a model is deleted), erasure, set walks, types, blocks,
// identifiers across models, plugs made on demand, copies.
#include "FakePlugs.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOContainer.h"
#include "ZYLMORoutines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Fixture for the store tests. TearDown deletes the models before the fixture's own members are
// destroyed, so the plug-in and its factory still stand while entities let go of their plugs. It
// also keeps lookups that span the loaded models, such as UUID_locate, from finding entities left
// by an earlier test.
class EntityStore : public ::testing::Test {
 protected:
  void TearDown() override { ZYLMOModel::DeleteAll(); }

  // Members of an entity by walking in `mode`.
  static std::vector<ZYLMOEntity*> Members(const ZYLMOEntity* iEntity, int iMode = ZYLMOWalkLive) {
    // The walk keeps its position in the member last answered, which is passed back in to get the
    // next one. A refused walk gives an empty list here rather than a failure, so callers that
    // need the reason must look at `end` themselves.
    std::vector<ZYLMOEntity*> out;
    int end = 0;
    for (ZYLMOEntity* m = iEntity->NextMember(nullptr, iMode, end); m && !end; m = iEntity->NextMember(m, iMode, end))
      out.push_back(m);
    return out;
  }
  // The buffer has one byte more than the longest name, for the closing zero. A negative answer
  // means there is no such property, and then the buffer is not read.
  static std::string Name(const ZYLMOEntity* e) {
    char name[ZYLMOBasicPropertyLength + 1];
    return e->GetBasicProperty(0, name) >= 0 ? name : "?";
  }

  // Must be declared before _plugIn, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  FakePlugFactory _factory;
  FakePlugIn _plugIn{_factory};
};

TEST_F(EntityStore, CodedNumbersDecodeBackAtEveryDepthAndHostileNumbersGiveNull) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* a = ZYLMOBuildEntity(model, 130, 0, "a");
  ZYLMOEntity* b = ZYLMOBuildEntity(a, 130, 0, "b");
  ZYLMOEntity* c = ZYLMOBuildEntity(b, 130, 0, "c");
  ZYLMOEntity* other = ZYLMOBuildEntity(model, 130, 0, "other");
  // The model itself is in the list because CodeNumele must answer a relative entity for the top
  // as well, not only for entities that have a container.
  for (ZYLMOEntity* e : {static_cast<ZYLMOEntity*>(model), a, b, c, other}) {
    int code = -1;
    ZYLMOEntity* relative = nullptr;
    ASSERT_EQ(e->CodeNumele(code, relative), 0);
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->DecodeNumele(code), e) << Name(e);
    // An ancestor further up decodes it too: numbers are record numbers of the model.
    EXPECT_EQ(model->DecodeNumele(code), e) << Name(e);
  }
  ZYLMOModel* second = ZYLMOBuildModel();
  ZYLMOEntity* foreign = ZYLMOBuildEntity(second, 130, 0, "foreign");
  int foreignCode = 0;
  ZYLMOEntity* ignored = nullptr;
  foreign->CodeNumele(foreignCode, ignored);
  int erasedCode = 0;
  ZYLMOEntity* gone = ZYLMOBuildEntity(model, 130, 0, "gone");
  gone->CodeNumele(erasedCode, ignored);
  int error = 0;
  // The coded number is passed where gieras takes a record number, which works because both are
  // the same number. The error check proves that the record existed, so the null expected below
  // comes from the erasure.
  gieras(model, erasedCode, error);
  ASSERT_EQ(error, 0);
  // Each row pairs a relative entity with a number it must refuse. A number that is valid in the
  // model is not enough: that of `other` decodes from the model but not from `a`, since `other`
  // does not lie under it.
  struct Hostile {
    const ZYLMOEntity* relative;
    int code;
  } hostile[] = {
      {a, -1}, {a, INT32_MIN}, {a, INT32_MAX}, {a, 0},           // negative, huge, the model's number
      {a, other->GetJele()}, {b, a->GetJele()},                  // not under the relative entity
      {a, a->GetJele()},                                         // the relative entity itself
      {model, erasedCode},                                       // erased
      {model, foreignCode + 100},                                // never given
  };
  for (const Hostile& h : hostile) EXPECT_EQ(h.relative->DecodeNumele(h.code), nullptr) << h.code;
  EXPECT_EQ(model->EntityFromJele(-5), nullptr);
  EXPECT_EQ(model->EntityFromJele(erasedCode), nullptr);
}

TEST_F(EntityStore, MembersKeepTheirOrderAndTheWalkInModeTwoSurvivesErasureWhileTheModelIsDeleted) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* box = ZYLMOBuildEntity(model, 0, 30, "box");
  // Each member holds a "sub" of its own, so eight entities lie under the box but only four are
  // its members. A walk that went down a level would show "sub" among the names.
  for (const char* n : {"m1", "m2", "m3", "m4"}) ZYLMOBuildEntity(ZYLMOBuildEntity(box, 130, 0, n), 130, 0, "sub");
  std::vector<std::string> names;
  for (ZYLMOEntity* m : Members(box)) names.push_back(Name(m));
  EXPECT_EQ(names, (std::vector<std::string>{"m1", "m2", "m3", "m4"}));

  // From here on an erased entity keeps its record until GarbageCollector runs. The loop below
  // depends on it, as it hands NextMember a member that gieras has just erased.
  model->ToBeDeleted();
  int end = 0;
  EXPECT_EQ(box->NextMember(nullptr, ZYLMOWalkLive, end), nullptr) << "a live walk refuses a model being deleted";
  EXPECT_EQ(end, 1);
  // As element removal does: erase each visited member, go on after it.
  names.clear();
  int error = 0;
  for (ZYLMOEntity* m = box->NextMember(nullptr, ZYLMOWalkDeleting, end); m && !end;
       m = box->NextMember(m, ZYLMOWalkDeleting, end)) {
    names.push_back(Name(m));
    gieras(model, m->GetJele(), error);
    EXPECT_EQ(error, 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"m1", "m2", "m3", "m4"}));
  // Erased members are no longer answered even before they are collected, so this walk is empty
  // while the eight records still wait for GarbageCollector.
  EXPECT_TRUE(Members(box, ZYLMOWalkDeleting).empty());
  EXPECT_EQ(model->Checker(0), 0);
  EXPECT_EQ(model->GarbageCollector(1), 8);  // four members and their subs
  EXPECT_EQ(model->Checker(0), 0);
  // The model's own top entity and the emptied box are what is left.
  EXPECT_EQ(model->EntityCount(), 2);
  gimdel(model, error);
  EXPECT_EQ(error, 0);
  // The model is gone, so its pointer serves only as an address to ask about and must not be
  // followed.
  EXPECT_EQ(ZYLMOModel::CheckAdress(model), 0);
  EXPECT_EQ(gimcur(), nullptr);
}

// Members are freed and made again in freed slots (last freed, first
// reused), then the walks of both boxes are checked: one after the other,
// step by step in turns, and the second nested in the first.
TEST_F(EntityStore, WalksFollowFreedAndReusedSlotsAlsoInTurnsAndNested) {
  // `box` is an index into the boxes array of the test: 0 is A, 1 is B.
  struct Added {
    int box;
    const char* name;
  };
  // The order of `freed` and `added` decides which slot is reused. In the last case b2, a3 and a1
  // are freed, so n1 goes to B in the slot of a1, n2 to A in that of a3, and n3 to B in that of
  // b2. The walks must still give a2, a4, n2 and b1, n1, n3: a new member comes last in its box
  // wherever its slot lies.
  struct Case {
    const char* what;
    std::vector<std::string> freed;
    std::vector<Added> added;
    std::vector<std::string> a, b;
  } cases[] = {
      {"unchanged", {}, {}, {"a1", "a2", "a3", "a4"}, {"b1", "b2"}},
      {"first freed", {"a1"}, {}, {"a2", "a3", "a4"}, {"b1", "b2"}},
      {"last freed, one added in its slot", {"a4"}, {{0, "n"}}, {"a1", "a2", "a3", "n"}, {"b1", "b2"}},
      {"middle freed, its slot reused by the other box", {"a2"}, {{1, "n"}}, {"a1", "a3", "a4"}, {"b1", "b2", "n"}},
      {"all freed, two added", {"a1", "a2", "a3", "a4"}, {{0, "n1"}, {0, "n2"}}, {"n1", "n2"}, {"b1", "b2"}},
      {"members freed in reverse, slots reused in turn",
       {"b2", "a3", "a1"},
       {{1, "n1"}, {0, "n2"}, {1, "n3"}},
       {"a2", "a4", "n2"},
       {"b1", "n1", "n3"}},
  };
  for (const Case& c : cases) {
    ZYLMOModel* model = ZYLMOBuildModel();
    ZYLMOEntity* boxes[2] = {ZYLMOBuildEntity(model, 0, 30, "A"), nullptr};
    // Record numbers by name, taken while the entities exist, so that a case can list what it
    // frees by name.
    std::map<std::string, int> made;
    for (const char* n : {"a1", "a2", "a3", "a4"}) made[n] = ZYLMOBuildEntity(boxes[0], 130, 0, n)->GetJele();
    boxes[1] = ZYLMOBuildEntity(model, 0, 30, "B");
    for (const char* n : {"b1", "b2"}) made[n] = ZYLMOBuildEntity(boxes[1], 130, 0, n)->GetJele();
    int error = 0;
    for (const std::string& n : c.freed) {
      gieras(model, made.at(n), error);
      ASSERT_EQ(error, 0) << c.what;
    }
    for (const Added& added : c.added) ZYLMOBuildEntity(boxes[added.box], 130, 0, added.name);
    EXPECT_EQ(model->Checker(0), 0) << c.what;

    std::vector<std::string> walked[2];
    for (int k = 0; k < 2; ++k)
      for (ZYLMOEntity* m : Members(boxes[k])) walked[k].push_back(Name(m));
    EXPECT_EQ(walked[0], c.a) << c.what;
    EXPECT_EQ(walked[1], c.b) << c.what;
    EXPECT_EQ(boxes[0]->MemberCount(), static_cast<int>(c.a.size())) << c.what;
    EXPECT_EQ(boxes[1]->MemberCount(), static_cast<int>(c.b.size())) << c.what;

    // In turns: each step of one walk goes on after the other walk's step.
    std::vector<std::string> inTurns[2];
    // A walk that has ended is passed over while the other goes on alone. In the unchanged case
    // the steps are a1, b1, a2, b2, a3, a4. The loop trusts `end` alone, so a step that leaves it
    // at 0 must have answered a member, or Name would follow a null pointer.
    ZYLMOEntity* at[2] = {};
    int end[2] = {};
    at[0] = boxes[0]->NextMember(nullptr, ZYLMOWalkLive, end[0]);
    at[1] = boxes[1]->NextMember(nullptr, ZYLMOWalkLive, end[1]);
    while (!end[0] || !end[1])
      for (int k = 0; k < 2; ++k)
        if (!end[k]) {
          inTurns[k].push_back(Name(at[k]));
          at[k] = boxes[k]->NextMember(at[k], ZYLMOWalkLive, end[k]);
        }
    EXPECT_EQ(inTurns[0], c.a) << c.what;
    EXPECT_EQ(inTurns[1], c.b) << c.what;

    // Nested: the whole walk of B at each step of the walk of A.
    std::vector<std::string> outer;
    int outerEnd = 0;
    // The inner walk runs from start to end between two steps of the outer one, so a position
    // remembered in one place shared by both boxes would lose the outer walk here.
    for (ZYLMOEntity* m = boxes[0]->NextMember(nullptr, ZYLMOWalkLive, outerEnd); m && !outerEnd;
         m = boxes[0]->NextMember(m, ZYLMOWalkLive, outerEnd)) {
      outer.push_back(Name(m));
      EXPECT_EQ(Members(boxes[1]).size(), c.b.size()) << c.what;
    }
    EXPECT_EQ(outer, c.a) << c.what;
    // Each case starts with no model loaded, so slots freed in one case cannot change the reuse
    // order of the next.
    ZYLMOModel::DeleteAll();
  }
}

// A walk goes on only after a member of its own entity: not after a member
// of another box (also one made in the slot of a member it answered), of
// another model, or the model itself.
TEST_F(EntityStore, AWalkRefusesToGoOnAfterAnEntityThatIsNotItsMember) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* a = ZYLMOBuildEntity(model, 0, 30, "A");
  ZYLMOEntity* b = ZYLMOBuildEntity(model, 0, 30, "B");
  ZYLMOEntity* a1 = ZYLMOBuildEntity(a, 130, 0, "a1");
  ZYLMOEntity* a2 = ZYLMOBuildEntity(a, 130, 0, "a2");
  ZYLMOBuildEntity(a, 130, 0, "a3");
  ZYLMOEntity* b1 = ZYLMOBuildEntity(b, 130, 0, "b1");
  ZYLMOEntity* foreign = ZYLMOBuildEntity(ZYLMOBuildModel(), 130, 0, "foreign");
  int end = 0;
  // Shows first that a1 is followed by a2, so the refusals below come from the entity given and
  // not from a broken chain.
  ASSERT_EQ(a->NextMember(a1, ZYLMOWalkLive, end), a2);
  // a2 is freed and its slot holds a new last member of B.
  int error = 0;
  gieras(model, a2->GetJele(), error);
  ZYLMOEntity* reused = ZYLMOBuildEntity(b, 130, 0, "reused");
  // The rest of the test needs this: the same address now holds another entity. A walk of A that
  // recognised its members by address alone would take it for a2 and go on. The casts make the
  // check compare plain addresses.
  ASSERT_EQ(static_cast<void*>(reused), static_cast<void*>(a2));
  const ZYLMOEntity* notMembers[] = {reused, b1, foreign, model};
  for (const ZYLMOEntity* after : notMembers) {
    // Cleared before each call, so that the 1 expected below was set by this call and not left by
    // the one before.
    end = 0;
    EXPECT_EQ(a->NextMember(after, ZYLMOWalkLive, end), nullptr) << Name(after);
    EXPECT_EQ(end, 1) << Name(after);
  }
  EXPECT_EQ(b->NextMember(b1, ZYLMOWalkLive, end), reused);
  EXPECT_EQ(b->NextMember(reused, ZYLMOWalkLive, end), nullptr);
  EXPECT_EQ(end, 1);
  // a1 is a true member of A, so only the mode can be the reason for this refusal.
  EXPECT_EQ(a->NextMember(a1, 3, end), nullptr) << "a bad mode";
  EXPECT_EQ(end, 1);
}

// While the model is deleted, members erased ahead of a walk in mode two are
// skipped, and the walk goes on after an erased member it answered.
TEST_F(EntityStore, AWalkInModeTwoSkipsMembersErasedAheadOfIt) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* box = ZYLMOBuildEntity(model, 0, 30, "box");
  std::vector<ZYLMOEntity*> m;
  for (const char* n : {"m1", "m2", "m3", "m4", "m5"}) m.push_back(ZYLMOBuildEntity(box, 130, 0, n));
  model->ToBeDeleted();
  int error = 0;
  // m5 is erased before the walk starts and m1 to m3 during its first step. The walk therefore
  // goes from the erased m1 straight to m4 and ends there, as m5 is skipped too.
  gieras(model, m[4]->GetJele(), error);
  std::vector<std::string> names;
  int end = 0;
  for (ZYLMOEntity* e = box->NextMember(nullptr, ZYLMOWalkDeleting, end); e && !end;
       e = box->NextMember(e, ZYLMOWalkDeleting, end)) {
    names.push_back(Name(e));
    // At m1, erase itself and the two after it.
    if (e == m[0])
      for (int k : {0, 1, 2}) gieras(model, m[static_cast<size_t>(k)]->GetJele(), error);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"m1", "m4"}));
  // The count leaves out erased members at once, before they are collected.
  EXPECT_EQ(box->MemberCount(), 1);
  EXPECT_EQ(model->Checker(0), 0);
  // m1, m2, m3 and m5: each erased entity is collected once, whether it was erased before the walk
  // or during it.
  EXPECT_EQ(model->GarbageCollector(1), 4);
  EXPECT_EQ(Members(box, ZYLMOWalkDeleting), (std::vector<ZYLMOEntity*>{m[3]}));
}

TEST_F(EntityStore, ErasureFreesTheSubtreeAndLeavesASoundStore) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* keep1 = ZYLMOBuildEntity(model, 130, 0, "keep1");
  ZYLMOEntity* doomed = ZYLMOBuildEntity(model, 0, 30, "doomed");
  ZYLMOEntity* keep2 = ZYLMOBuildEntity(model, 130, 0, "keep2");
  ZYLMOEntity* child = ZYLMOBuildEntity(doomed, 130, 0, "child");
  uint8_t id[16] = {1, 2, 3};
  // The identifier and the plug are put on the child, not on the entity that is erased, so the
  // checks below show that erasure clears them through the whole subtree.
  ASSERT_EQ(child->SetUUID(id), 1);
  child->GetPlug();
  ZYLMOPlug* plug = child->PeekPlug();
  ASSERT_NE(plug, nullptr);
  // The numbers are taken now because neither pointer may be used once the subtree is freed.
  const int doomedJele = doomed->GetJele();
  const int childJele = child->GetJele();
  int error = 0;
  gieras(model, doomedJele, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(model->Checker(0), 0);
  EXPECT_EQ(model->EntityFromJele(doomedJele), nullptr);
  EXPECT_EQ(model->EntityFromJele(childJele), nullptr);
  // With no table and a capacity of 0 the call only counts, which is enough to show that the
  // identifier has left the lookup.
  EXPECT_EQ(ZYLMOEntity::UUID_locate(id, nullptr, 0), 0);
  EXPECT_EQ(plug->_entity, nullptr) << "the plug of a freed entity is detached";
  EXPECT_EQ(Members(model), (std::vector<ZYLMOEntity*>{keep1, keep2}));
  // Erasing again, the top entity or an unknown record is refused.
  for (int jele : {doomedJele, 0, 999}) {
    gieras(model, jele, error);
    EXPECT_EQ(error, ZYLMOErrInvalid) << jele;
  }
  gieras(nullptr, keep1->GetJele(), error);
  EXPECT_EQ(error, ZYLMOErrInvalid);
}

TEST_F(EntityStore, SetWalkGivesTheMembersInOrderThenEndsOnTheLastOne) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* set = ZYLMOBuildEntity(model, ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary, "set");
  std::vector<int> expected;
  for (const char* n : {"x", "y", "z"}) expected.push_back(ZYLMOBuildEntity(set, 130, 0, n)->GetJele());
  // gmasel takes the model as a number, which is its address.
  const auto mnum = reinterpret_cast<uintptr_t>(model);
  std::vector<int> walked;
  int next = 0, end = 0, error = 0;
  // Previous member 0 starts the walk, which is free for this use because 0 is the record number
  // of the top entity, never a member of a set. After that `next` is both the member to go on from
  // and the place of the answer.
  for (gmasel(mnum, set->GetJele(), 0, next, end, error); !end && !error;
       gmasel(mnum, set->GetJele(), next, next, end, error))
    walked.push_back(next);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(next, expected.back()) << "the end gives back the element it was given";
  // An unknown model number falls back to the current model; a bad set or
  // previous member is an error.
  gmasel(0, set->GetJele(), 0, next, end, error);
  EXPECT_EQ(next, expected.front());
  gmasel(mnum, 12345, 0, next, end, error);
  EXPECT_EQ(error, ZYLMOErrInvalid);
  // The set itself is a known record but not one of its own members, so it cannot serve as the
  // previous member.
  gmasel(mnum, set->GetJele(), set->GetJele(), next, end, error);
  EXPECT_EQ(error, ZYLMOErrInvalid);
}

TEST_F(EntityStore, TypesOfApplicativeKinds) {
  ZYLMOModel* model = ZYLMOBuildModel();
  const struct {
    int primary, secondary;
  } kinds[] = {{40, 0}, {130, 0}, {0, 30}, {29, 0}, {96, 0}, {40, 30}};
  for (const auto& k : kinds) {
    ZYLMOEntity* e = ZYLMOBuildEntity(model, k.primary, k.secondary, "e");
    // Set to -1 so that an output left unwritten fails the checks also where the expected value is
    // 0.
    int p = -1, s = -1, error = -1;
    lectyp(e->GetJele(), p, s, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(p, k.primary);
    EXPECT_EQ(s, k.secondary);
    int first = 0, second = 0;
    EXPECT_EQ(giuuty(e->GetJele(), first, second), 0);
    // Joins both parts into one number so that a swap shows: 130 and 0 give 130000, 0 and 30 give
    // 30, 40 and 30 give 40030.
    EXPECT_EQ(first * 1000 + second, k.primary * 1000 + k.secondary);
  }
  int p = 0, s = 0, error = 0;
  lectyp(777, p, s, error);
  EXPECT_EQ(error, ZYLMOErrInvalid);
}

TEST_F(EntityStore, DataBlocksByCode) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* e = ZYLMOBuildEntity(model, 130, 0, "e");
  int words = -1;
  // A missing block answers null with 0 words, while an empty block, further down, answers a
  // pointer with 0 words. Callers must test the pointer, not the count, to know whether a block
  // exists.
  EXPECT_EQ(e->DataAccess(ZYLMOBlockContainerStream, words), nullptr);
  EXPECT_EQ(words, 0);
  int error = 0;
  const ZYLMOWord initial[3] = {7, 8, 9};
  ZYLMOWord* w = e->DataDefine(ZYLMOBlockContainerStream, 3, initial, error, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(e->DataAccess(ZYLMOBlockContainerStream, words), w);
  EXPECT_EQ(words, 3);
  EXPECT_EQ(w[2], 9u);
  // Redefining replaces; an empty block still answers.
  ASSERT_NE(e->DataDefine(ZYLMOBlockContainerStream, 0, nullptr, error, 0), nullptr);
  EXPECT_NE(e->DataAccess(ZYLMOBlockContainerStream, words), nullptr);
  EXPECT_EQ(words, 0);
  // Each row breaks one limit: codes run from 1 to ZYLMOMaxBlockCode, lengths from 0 to
  // ZYLMOMaxAreaWords, and the last row differs from a good call only in its flag.
  const struct {
    int code, words, flag;
  } refused[] = {{0, 1, 0}, {-3, 1, 0}, {ZYLMOMaxBlockCode + 1, 1, 0}, {5, -1, 0}, {5, ZYLMOMaxAreaWords + 1, 0},
                 {5, 1, 1}};
  for (const auto& r : refused) {
    EXPECT_EQ(e->DataDefine(r.code, r.words, nullptr, error, r.flag), nullptr) << r.code << " " << r.words;
    EXPECT_EQ(error, ZYLMOErrInvalid);
  }
  // None of the refused calls left a block behind.
  EXPECT_EQ(e->BlockCodes(), (std::vector<int>{ZYLMOBlockContainerStream}));
  // An empty block is still there in a copy and after a read.
  ZYLMOModel* copy = model->CopyAndRecover();
  ASSERT_NE(copy, nullptr);
  words = -1;
  EXPECT_NE(copy->EntityFromJele(e->GetJele())->DataAccess(ZYLMOBlockContainerStream, words), nullptr);
  EXPECT_EQ(words, 0);
  ZYLMOEntity* duplicate = e->Copy(model, 255);
  ASSERT_NE(duplicate, nullptr);
  EXPECT_NE(duplicate->DataAccess(ZYLMOBlockContainerStream, words), nullptr);
}

TEST_F(EntityStore, ValuesOfAPositionElementFitTheCallersArray) {
  ZYLMOModel* model = ZYLMOBuildModel();
  const double values[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10.5, -2, 3};
  ZYLMOEntity* position = ZYLMOBuildPosition(model, values, 12);
  int type = 0, subtype = 0, error = 0;
  girtps(position->GetJele(), type, subtype, error);
  EXPECT_EQ(type, ZYLMOTypeSelectable);
  EXPECT_EQ(subtype, ZYLMOSubtypePosition);
  double out[12] = {};
  // The answer is the number of values written. Index 9 is the first value after the nine leading
  // ones, here 10.5.
  EXPECT_EQ(gmdrdv(position->GetJele(), out, 12, error), 12);
  EXPECT_EQ(out[9], 10.5);
  double small[4] = {};
  EXPECT_EQ(gmdrdv(position->GetJele(), small, 4, error), 4) << "never more than the caller's capacity";
  // Without an array nothing is written and the error is set, although the capacity of 3 is a
  // valid one.
  EXPECT_EQ(gmdrdv(position->GetJele(), nullptr, 3, error), 0);
  EXPECT_EQ(error, ZYLMOErrInvalid);
}

TEST_F(EntityStore, IdentifiersAreFoundInEveryLoadedModel) {
  ZYLMOModel* first = ZYLMOBuildModel();
  ZYLMOModel* second = ZYLMOBuildModel();
  ZYLMOEntity* a = ZYLMOBuildEntity(first, 130, 0, "a");
  ZYLMOEntity* b = ZYLMOBuildEntity(second, 130, 0, "b");
  ZYLMOEntity* c = ZYLMOBuildEntity(second, 130, 0, "c");
  const uint8_t idA[16] = {0xA};
  const uint8_t idB[16] = {0xB};
  ASSERT_EQ(a->SetUUID(idA), 1);
  ASSERT_EQ(b->SetUUID(idB), 1);
  // b and c lie in the same model, so the second use of the identifier is refused and c stays
  // without any, as GetUUID shows below.
  EXPECT_EQ(c->SetUUID(idB), 0) << "one identifier per model";
  uint8_t read[16] = {};
  EXPECT_EQ(c->GetUUID(read), 0);
  EXPECT_EQ(b->GetUUID(read), 1);
  EXPECT_EQ(std::memcmp(read, idB, 16), 0);
  ZYLMOEntity* table[1] = {};
  EXPECT_EQ(ZYLMOEntity::UUID_locate(idB, table, 1), 1);
  EXPECT_EQ(table[0], b);
  // A copy carries the same identifiers: two found, the table grows.
  ZYLMOModel* copy = second->CopyAndRecover();
  ASSERT_NE(copy, nullptr);
  // The answer is the number found, not the number stored: 2 here with room for 1. A caller
  // compares it with its capacity and asks again with a larger table.
  EXPECT_EQ(ZYLMOEntity::UUID_locate(idB, table, 1), 2);
  ZYLMOEntity* both[2] = {};
  EXPECT_EQ(ZYLMOEntity::UUID_locate(idB, both, 2), 2);
  EXPECT_EQ(both[0], b);
  EXPECT_EQ(both[1]->IsOfModel(), copy);
  // A new identifier replaces the old one in the lookup.
  const uint8_t idC[16] = {0xC};
  ASSERT_EQ(b->SetUUID(idC), 1);
  // Only the entity in the copy still carries the old identifier, so the count falls from 2 to 1.
  // The copy is not touched by the change in b.
  EXPECT_EQ(ZYLMOEntity::UUID_locate(idB, both, 2), 1);
  EXPECT_EQ(ZYLMOEntity::UUID_locate(idC, both, 2), 1);
}

TEST_F(EntityStore, CopyAndRecoverGivesAnEqualIndependentModel) {
  ZYLMOModel* model = ZYLMOBuildModel();
  int error = 0;
  ZYLMOEntity* root = ZYLMOContainer::Create(model, error, nullptr, "Root", 0, nullptr, 3, 46, "ZYLContainer");
  model->SetRootContainer(root);
  ZYLMOEntity* e = ZYLMOBuildEntity(root, 130, 7, "e");
  const ZYLMOWord words[2] = {0x1122334455667788ull, 0xAABBCCDDEEFF0011ull};
  e->DataDefine(ZYLMOBlockContainerStream, 2, words, error, 0);
  const uint8_t id[16] = {9, 9, 9};
  e->SetUUID(id);
  model->SetMasterRecord(e->GetJele());

  ZYLMOModel* copy = model->CopyAndRecover();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, model);
  EXPECT_EQ(copy->Checker(0), 0);
  ASSERT_NE(copy->GetRootContainer(), nullptr);
  // Containers and entities keep their record numbers in the copy, which is why the test can find
  // the counterpart of `e` by the number of `e`.
  EXPECT_EQ(copy->GetRootContainer()->GetJele(), root->GetJele());
  EXPECT_STREQ(copy->GetRootContainer()->GetTypeName(), "Root");
  ZYLMOEntity* ce = copy->EntityFromJele(e->GetJele());
  ASSERT_NE(ce, nullptr);
  EXPECT_EQ(Name(ce), "e");
  EXPECT_EQ(ce->GetSecondaryType(), 7);
  EXPECT_EQ(ce->GetContainer(), copy->GetRootContainer());
  int n = 0;
  const ZYLMOWord* cw = ce->DataAccess(ZYLMOBlockContainerStream, n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(cw[1], words[1]);
  int master = 0, flag = 0;
  EXPECT_EQ(gisfws(copy, flag, master, nullptr), 0);
  EXPECT_EQ(master, e->GetJele());
  // Independent: changing the copy leaves the original alone.
  ce->SetBasicProperty(0, "changed");
  // The block of the copy is cut to one word. If both models shared the words, reading word 1 of
  // the original below would no longer give its value.
  ce->DataDefine(ZYLMOBlockContainerStream, 1, nullptr, error, 0);
  ZYLMOBuildEntity(copy->GetRootContainer(), 130, 0, "extra");
  EXPECT_EQ(Name(e), "e");
  EXPECT_EQ(e->DataAccess(ZYLMOBlockContainerStream, n)[1], words[1]);
  EXPECT_EQ(root->MemberCount(), 1);
  // New records of the copy do not reuse numbers of the original.
  EXPECT_GT(ZYLMOBuildEntity(copy, 1, 1, "new")->GetJele(), e->GetJele());
}

TEST_F(EntityStore, PlugsAreMadeOnceOnDemandAndAnErrorLeavesNoHalfMadePlug) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* e = ZYLMOBuildEntity(model, 130, 0, "e", "MyType", "ZYLElement");
  ZYLMOPlug* plug = e->GetPlug();
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(plug->_type, "MyType");
  EXPECT_EQ(plug->_superType, "ZYLElement");
  EXPECT_EQ(plug->_entity, e);
  EXPECT_EQ(e->GetPlug(), plug);
  // Counts the plugs the factory made: the second GetPlug answered the one already attached.
  EXPECT_EQ(_factory._made, 1);
  // The plug goes: the entity makes a new one when asked.
  plug->Synchronise(nullptr);
  EXPECT_EQ(e->PeekPlug(), nullptr);
  EXPECT_NE(e->GetPlug(), plug);
  EXPECT_EQ(_factory._made, 2);

  std::vector<ZYLMOPlug*> held{e->PeekPlug()};
  // The factory fails in two places: before there is a plug, and after the plug is attached to the
  // entity. In the second case the entity must also let go of the attached plug, or PeekPlug would
  // answer one that was never finished.
  for (bool afterAttach : {false, true}) {
    ZYLMOEntity* f = ZYLMOBuildEntity(model, 130, 0, "f");
    _factory._throwOnMake = !afterAttach;
    _factory._throwAfterAttach = afterAttach;
    EXPECT_THROW(f->GetPlug(), std::runtime_error);
    EXPECT_EQ(f->PeekPlug(), nullptr);
    _factory._throwOnMake = _factory._throwAfterAttach = false;
    ZYLMOPlug* retry = f->GetPlug();
    ASSERT_NE(retry, nullptr) << "a later ask makes the plug";
    EXPECT_EQ(retry->_entity, f);
    held.push_back(retry);
  }
  // Deleting the model detaches every plug it holds.
  int error = 0;
  gimdel(model, error);
  // The plugs outlive the model, so each must have lost its entity pointer, or it would point to
  // freed memory.
  for (ZYLMOPlug* p : held) EXPECT_EQ(p->_entity, nullptr);
}

TEST_F(EntityStore, WithoutPlugInNoPlugAndNoModelIsReadOrWritten) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* e = ZYLMOBuildEntity(model, 130, 0, "e");
  ZYLMODataPlug* installed = ZYLMODataPlug::_DataPlugIn;
  // This pointer is shared by the whole program, so it must be put back before the test ends. With
  // no plug-in both calls answer ZYLMOErrStorage; once it is back, the read error changes to
  // ZYLMOErrNoModel, which comes from the plug-in.
  ZYLMODataPlug::_DataPlugIn = nullptr;
  EXPECT_EQ(e->GetPlug(), nullptr);
  ZYLMOEntity* top = nullptr;
  int error = 0;
  gimread("/tmp/none.ZYLStoredPart", top, error);
  EXPECT_EQ(top, nullptr);
  EXPECT_EQ(error, ZYLMOErrStorage);
  gimwrite("/tmp/none.ZYLStoredPart", model, error);
  EXPECT_EQ(error, ZYLMOErrStorage);
  ZYLMODataPlug::_DataPlugIn = installed;
  // A plug-in's failure comes back as its error.
  gimread("/tmp/none.ZYLStoredPart", top, error);
  EXPECT_EQ(error, ZYLMOErrNoModel);
  gimwrite("/tmp/none.ZYLStoredPart", model, error);
  EXPECT_EQ(error, ZYLMOErrStorage);
  gimwrite("/tmp/none.ZYLStoredPart", reinterpret_cast<ZYLMOModel*>(e), error);
  EXPECT_EQ(error, ZYLMOErrInvalid) << "an entity that is no model";
}

TEST_F(EntityStore, ContainersMadeWithoutFatherStartANewCurrentModel) {
  ZYLMOModel* before = ZYLMOBuildModel();
  ZYLMOPlug plug("Doc", "ZYLContainer");
  int error = 0;
  // No super type is given here, only the plug, so the "ZYLContainer" checked below comes from the
  // plug. With no father the call also makes the model, makes it current and sets the new
  // container as its root.
  ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, &plug, "Doc", 0, nullptr, 3, 46, nullptr);
  ASSERT_NE(root, nullptr);
  ZYLMOModel* model = root->IsOfModel();
  EXPECT_NE(model, before);
  EXPECT_EQ(gimcur(), model);
  EXPECT_EQ(model->GetRootContainer(), root);
  EXPECT_EQ(root->GetContainer(), model);
  EXPECT_STREQ(root->GetSuperTypeName(), "ZYLContainer");
  EXPECT_EQ(root->PeekPlug(), &plug);
  EXPECT_EQ(plug._entity, root) << "the plug-in synchronised the given plug";
  ZYLMOEntity* sub = ZYLMOContainer::Create(root, error, nullptr, "Sub", 0, nullptr, 3, 46, "ZYLFeatCont");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetContainer(), root);
  EXPECT_STREQ(model->GetTypeName(), "ZYL_Model");
  // The father is valid, so it is the empty type name that is refused.
  EXPECT_EQ(ZYLMOContainer::Create(root, error, nullptr, "", 0, nullptr, 3, 46, nullptr), nullptr);
  EXPECT_EQ(error, ZYLMOErrInvalid);
  // The plug is a local that dies at the end of this body, before TearDown deletes the model.
  // Detaching it here keeps the root from holding a pointer to a dead object.
  plug.Synchronise(nullptr);
}

TEST_F(EntityStore, CopiedEntitiesCarryTheirMembersAndMarkTheSource) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* source = ZYLMOBuildEntity(model, 0, 30, "source");
  ZYLMOBuildEntity(source, 130, 0, "inner");
  const uint8_t id[16] = {4};
  source->SetUUID(id);
  ZYLMOModel* target = ZYLMOBuildModel();
  ZYLMOEntity* copy = source->Copy(target, 255);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->IsOfModel(), target);
  EXPECT_EQ(Name(copy), "source");
  // A null buffer is allowed and only asks whether there is an identifier.
  EXPECT_EQ(copy->GetUUID(nullptr), 0) << "copies get no identifier";
  ASSERT_EQ(copy->MemberCount(), 1);
  // The mark is the value given to Copy. It stays on the source until it is cleared.
  EXPECT_EQ(source->IsDuplicated(), 255);
  source->Clear_isDuplicated(0);
  EXPECT_EQ(source->IsDuplicated(), 0);
  // The target is a member of the source, so the copy would have to contain itself.
  EXPECT_EQ(source->Copy(Members(source)[0], 255), nullptr) << "never into itself";
}

TEST_F(EntityStore, DeepNestingIsCopiedPackedAndFreedWithoutRecursion) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* chain = ZYLMOBuildEntity(model, 0, 30, "chain");
  ZYLMOEntity* last = chain;
  // Each entity is held by the one before, which makes a chain 100000 levels deep. Code that
  // called itself once per level could run out of stack in the copy, the packing, the rebuild or
  // the erasure below.
  for (int i = 0; i < 100000; ++i) last = ZYLMOBuildEntity(last, 130, 0, nullptr);
  int code = 0;
  ZYLMOEntity* relative = nullptr;
  last->CodeNumele(code, relative);
  EXPECT_EQ(chain->DecodeNumele(code), last);
  ZYLMOModel* target = ZYLMOBuildModel();
  ZYLMOEntity* copy = chain->Copy(target, 255);
  ASSERT_NE(copy, nullptr);
  // Both models hold 100002 entities: the top, "chain" and the 100000 under it.
  EXPECT_EQ(target->EntityCount(), model->EntityCount());
  chain->Clear_isDuplicated(1);
  ZYLMOModel* again = target->CopyAndRecover();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Checker(0), 0);
  int error = 0;
  gieras(model, chain->GetJele(), error);
  EXPECT_EQ(model->EntityCount(), 1);
}

TEST_F(EntityStore, RecordChainVisitsEveryRecordInCreationOrder) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* a = ZYLMOBuildEntity(model, 130, 0, "a");
  ZYLMOEntity* b = ZYLMOBuildEntity(a, 130, 0, "b");
  ZYLMOEntity* c = ZYLMOBuildEntity(model, 130, 0, "c");
  int error = 0;
  // This record is made and erased before d is made, so the chain must leave it out and still put
  // d last.
  gieras(model, ZYLMOBuildEntity(model, 130, 0, "gone")->GetJele(), error);
  ZYLMOEntity* d = ZYLMOBuildEntity(c, 130, 0, "d");
  std::vector<int> jeles;
  const int start = giucnz(0, error);
  // `r` is a place in the chain, not a record number: 0 ends the chain, while the top entity has
  // record number 0. giurec turns one into the other. The limit of 10 stops the loop if a faulty
  // chain runs in a circle; five records are expected.
  for (int r = start; r != 0 && jeles.size() < 10; r = lecisu(r, error)) {
    jeles.push_back(giurec(r, error));
    int code = 0;
    ZYLMOEntity* relative = nullptr;
    model->EntityFromJele(jeles.back())->CodeNumele(code, relative);
    EXPECT_EQ(inuver(r, error), code);
  }
  EXPECT_EQ(jeles, (std::vector<int>{0, a->GetJele(), b->GetJele(), c->GetJele(), d->GetJele()}));
  EXPECT_EQ(lecisu(0, error), 0);
  EXPECT_EQ(error, ZYLMOErrInvalid);
}

TEST_F(EntityStore, NamesAreCutAtSeventyTwoBytes) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* e = ZYLMOBuildEntity(model, 130, 0, std::string(100, 'n').c_str());
  char name[ZYLMOBasicPropertyLength + 1];
  // The answer is the length kept, 72 of the 100 bytes given, and the name is closed with a zero
  // after them.
  EXPECT_EQ(e->GetBasicProperty(0, name), ZYLMOBasicPropertyLength);
  EXPECT_EQ(std::string(name), std::string(72, 'n'));
  EXPECT_EQ(e->GetBasicProperty(1, name), -1);
}

TEST_F(EntityStore, HeaderBlockLayout) {
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOHeaderBuilder header;
  header.AddSection(15);
  header.AddSection(20);
  header.AddRecord("TYPE", "FILE");
  header.AddRecord("TITL", std::string("PART1") + std::string(75, ' '));
  ASSERT_EQ(header.Define(model), 0);
  int words = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(model->DataAccess(ZYLMOBlockHeader, words));
  ASSERT_NE(bytes, nullptr);
  // Reads four bytes with the highest first, whatever the byte order of the machine.
  auto big = [&](size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
  };
  EXPECT_EQ(big(0), 2u);
  EXPECT_EQ(big(8), 15u);
  EXPECT_EQ(big(8 + 4), 2u);   // an empty section: its 16-byte header
  EXPECT_EQ(big(24), 20u);
  // The two section entries take 16 bytes each, from byte 8 to byte 40. This field of the second
  // one is its start in words: 2, right after the two words of the empty first section.
  EXPECT_EQ(big(24 + 8), 2u);  // starts after the first
  // Section 20: header, "TYPE" (2 words), "TITL" (80 bytes: 11 words).
  EXPECT_EQ(big(24 + 4), 2u + 2u + 11u);
  // Byte 72: 8 bytes at the front, 32 for two section entries, 16 for the empty section 15 and 16
  // for the header of section 20.
  const size_t record = 8 + 32 + 2 * 8 + 16;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + record), 4), "TYPE");
  EXPECT_EQ(bytes[record + 5], '1');
  // Bytes 6 and 7 of the record hold the length of the text before filling: 4 for "FILE".
  EXPECT_EQ((bytes[record + 6] << 8) | bytes[record + 7], 4);
  // 8 + 32 + 17 * 8 = 176 bytes, so 22 words, with nothing after the last record.
  EXPECT_EQ(words * 8, static_cast<int>(8 + 32 + (2 + 15) * 8));
}

}  // namespace
