#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// An occurrence that counts its deletions.
class Counted : public ZYLSubdOccurence {
 public:
  Counted(ZYLSubdBoolean modifiable, int* deletions) : _modifiable(modifiable), _deletions(deletions) {}
  ~Counted() override { ++*_deletions; }
  ZYLSubdBoolean IsModifiable() override { return _modifiable; }
  ZYLCXCell* GetClass() override { return nullptr; }

 private:
  ZYLSubdBoolean _modifiable;
  int* _deletions;
};

TEST(SubdGarbage, FlushDeletesTheModifiableThenRaisesForTheRest) {
  ResetIsolateGarbage();
  int deletions = 0;
  ZYLSubdIsolateGarbage* garbage = GetIsolateGarbage();
  Counted kept(ZYLSubdFalse, &deletions);
  auto* first = new Counted(ZYLSubdTrue, &deletions);
  garbage->Add(first);
  garbage->Add(&kept);
  garbage->Add(new Counted(ZYLSubdTrue, &deletions));
  garbage->Add(first);  // held twice: deleted once
  EXPECT_EQ(RaisedId([&] { garbage->Flush(); }), ZYLSubdErrAbort);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(garbage->GetCount(), 0);
  garbage->Flush();  // empty: nothing to say
  ResetIsolateGarbage();
}

TEST(SubdGarbage, AnOccurrenceDeletedWhileHeldLeavesTheGarbage) {
  ResetIsolateGarbage();
  int deletions = 0;
  ZYLSubdIsolateGarbage* garbage = GetIsolateGarbage();
  auto* gone = new Counted(ZYLSubdTrue, &deletions);
  garbage->Add(gone);
  garbage->Add(new Counted(ZYLSubdTrue, &deletions));
  delete gone;  // the garbage must not read it again (ASan)
  EXPECT_EQ(RaisedId([&] { garbage->Flush(); }), ZYLSubdErrAbort);
  EXPECT_EQ(deletions, 2);
  ResetIsolateGarbage();
}

TEST(SubdGarbage, VisualDebugIndexes) {
  for (short bad : {short(10), short(-1), short(-32768)})
    EXPECT_EQ(RaisedId([&] { GetVisuGarbage(bad); }), ZYLSubdErrAbort) << bad;
  ZYLSubdVisuGarbage* tenth = GetVisuGarbage(9);
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(GetVisuGarbage(9), tenth);
  EXPECT_EQ(tenth->GetCount(), 0);
  tenth->Flush();  // nothing held: no factory needed
  ResetVisuGarbage(9);
}

TEST(SubdGarbage, ColoursAreHandedInOrderThenTheLastOneAgain) {
  ResetColorGarbage();
  ZYLSubdColorGarbage* colours = GetColorGarbage();
  EXPECT_EQ(RaisedId([&] { colours->ReturnNewColor(); }), ZYLSubdErrAbort);
  colours->Fill();
  ASSERT_EQ(colours->GetCount(), 16);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(colours->ReturnNewColor()->GetIndex(), i);
  ZYLSubdColor* last = colours->ReturnNewColor();
  EXPECT_EQ(last->GetIndex(), 15);
  EXPECT_EQ(last->GetRed(), 7);
  EXPECT_EQ(colours->ReturnNewColor(), last);
  // The garbage still owns all sixteen: one flush frees each once (ASan
  // reports a leak or a double free otherwise).
  EXPECT_EQ(colours->GetCount(), 16);
  colours->Flush();
  EXPECT_EQ(colours->GetCount(), 0);
  colours->Fill();
  ResetColorGarbage();  // frees the second palette
}

class RecordingDisplay : public ZYLKRNDebugUI {
 public:
  void RemoveAnnotation(ZYLKRNAnnotation* annotation) override { removed.push_back(annotation); }
  std::vector<ZYLKRNAnnotation*> removed;
};

TEST(SubdGarbage, AnnotationsGoToTheDisplayWhenThereIsOne) {
  ZYLKRNAnnotation a("a"), b("b");
  ZYLSubdAnnotationGarbage* garbage = GetAnnotationGarbage();
  garbage->Add(&a);
  garbage->Flush();  // no display: emptied, annotation untouched
  EXPECT_EQ(garbage->GetCount(), 0);
  RecordingDisplay display;
  ZYLKRNDebugUI::SetKRNImplement(&display);
  garbage->Add(&a);
  garbage->Add(&b);
  garbage->Flush();
  ZYLKRNDebugUI::SetKRNImplement(nullptr);
  EXPECT_EQ(display.removed, (std::vector<ZYLKRNAnnotation*>{&a, &b}));
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);  // switched off again
  ResetAnnotationGarbage();
}

TEST(SubdGarbage, SaveNameKeepsTheBareNameInTheTemporaryFolder) {
  const char* old = std::getenv("SaveBoolean");
  const std::string saved = old ? old : "";
  setenv("SaveBoolean", "../../etc/outside", 1);
  const std::string name = saveBOOLEAN();
  EXPECT_EQ(name.find(".."), std::string::npos);
  EXPECT_EQ(name.substr(name.size() - 13), "/outside.NKRN");
  EXPECT_EQ(std::string(saveBOOLEAN()), name);  // same text on each call
  if (old)
    setenv("SaveBoolean", saved.c_str(), 1);
  else
    unsetenv("SaveBoolean");
}

}  // namespace

#include "ZYLSubdVisualRecords.h"

namespace {

TEST(SubdVisualRecords, DuplicateKeepsItsOriginAndCopyIsRefused) {
  ZYLSubdColorGarbage colours;
  colours.Fill();
  ZYLSubdVisualIV record;
  record.level = 3;
  record.abscissa = 30;
  record.colour = colours.ReturnNewColor();
  std::unique_ptr<ZYLSubdVisualIV> copy(record.Duplicate());
  EXPECT_EQ(copy->origin, &record);
  EXPECT_EQ(copy->level, 3);
  EXPECT_EQ(copy->abscissa, 30);
  EXPECT_EQ(copy->colour, record.colour);
  EXPECT_EQ(RaisedId([&] { ZYLSubdVisualIV again(record); }), ZYLSubdErrCopyOrEqualOpIllegal);
  ZYLSubdWireLimits stretch(nullptr, nullptr, ZYLSubdPosIn);
  EXPECT_EQ(stretch.GetWirePosition(), ZYLSubdPosIn);
}

}  // namespace
