/*
 * Exercises the garbages that collect subdivision objects until a flush, the saving of two skins
 * of faces to a file, and the small records kept for visual debugging. The isolate, visual, colour
 * and annotation garbages are reached through free functions and outlive a call, so the tests
 * reset the one they used before leaving it to the next. Saving depends on two more pieces of
 * shared state, the SaveBoolean environment variable and the factory given to SetFactory; both are
 * set before the call and put back afterwards. Failures are read as the error identifier that
 * RaisedId returns.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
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
  // The count lives outside the object, so it can still be read once the object is deleted. The
  // modifiable flag is what Flush consults to delete the occurrence or refuse it.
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
  // On the stack and not modifiable: Flush must leave it alone. It is declared after the counter
  // because its destructor still increments it when the test ends.
  Counted kept(ZYLSubdFalse, &deletions);
  auto* first = new Counted(ZYLSubdTrue, &deletions);
  garbage->Add(first);
  garbage->Add(&kept);
  garbage->Add(new Counted(ZYLSubdTrue, &deletions));
  garbage->Add(first);  // held twice: deleted once
  // Four entries stand for three objects. The one added after the refused entry is deleted too, so
  // the error comes after the whole pass, and the garbage is emptied despite it.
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
  // The lost entry makes the flush raise, yet the other occurrence is still deleted: one deletion
  // by hand and one by the flush give 2.
  EXPECT_EQ(RaisedId([&] { garbage->Flush(); }), ZYLSubdErrAbort);
  EXPECT_EQ(deletions, 2);
  ResetIsolateGarbage();
}

TEST(SubdGarbage, VisualDebugIndexes) {
  // Both sides of the accepted range, whose last index is 9, and the lowest short.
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
  // Nothing can be handed out before Fill.
  EXPECT_EQ(RaisedId([&] { colours->ReturnNewColor(); }), ZYLSubdErrAbort);
  colours->Fill();
  ASSERT_EQ(colours->GetCount(), 16);
  // Indexes 0 to 14 here; the sixteenth colour, index 15, is taken apart because it is the one
  // repeated afterwards.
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

// Stands in for the display and notes the annotations in the order received, without deleting
// them.
class RecordingDisplay : public ZYLKRNDebugUI {
 public:
  void RemoveAnnotation(ZYLKRNAnnotation* annotation) override { removed.push_back(annotation); }
  std::vector<ZYLKRNAnnotation*> removed;
};

TEST(SubdGarbage, AnnotationsGoToTheDisplayWhenThereIsOne) {
  // On the stack, so neither flush may delete them: the garbage does not own what it holds here.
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
  // Unset before the local display goes out of scope, or the shared pointer would dangle.
  ZYLKRNDebugUI::SetKRNImplement(nullptr);
  EXPECT_EQ(display.removed, (std::vector<ZYLKRNAnnotation*>{&a, &b}));
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);  // switched off again
  ResetAnnotationGarbage();
}

TEST(SubdGarbage, SaveNameKeepsTheBareNameInTheTemporaryFolder) {
  const char* old = std::getenv("SaveBoolean");
  // Copied because setenv may invalidate the text getenv returned.
  const std::string saved = old ? old : "";
  setenv("SaveBoolean", "../../etc/outside", 1);
  const std::string name = saveBOOLEAN();
  EXPECT_EQ(name.find(".."), std::string::npos);
  // The folders of the value are dropped and the extension added: "/outside.NKRN" is 13 characters
  // long.
  EXPECT_EQ(name.substr(name.size() - 13), "/outside.NKRN");
  EXPECT_EQ(std::string(saveBOOLEAN()), name);  // same text on each call
  if (old)
    setenv("SaveBoolean", saved.c_str(), 1);
  else
    unsetenv("SaveBoolean");
}

// Sets "SaveBoolean" for one test and puts the previous value back.
class SaveNameScope {
 public:
  explicit SaveNameScope(const char* value) {
    const char* old = std::getenv("SaveBoolean");
    // Kept apart from the text, so that a variable set to an empty value is not confused with one
    // that was unset.
    _had = old != nullptr;
    if (old) _old = old;
    setenv("SaveBoolean", value, 1);
  }
  ~SaveNameScope() {
    if (_had)
      setenv("SaveBoolean", _old.c_str(), 1);
    else
      unsetenv("SaveBoolean");
  }

 private:
  bool _had = false;
  std::string _old;
};

// SaveSkinSkin takes no factory argument, so the fixture registers its own first and clears it
// before the base teardown, leaving no pointer to it for later tests.
class SaveSkinSkinTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    SetFactory(&factory);
  }
  void TearDown() override {
    SetFactory(nullptr);
    CubeTest::TearDown();
  }
  ZYLFace* Face(Cube& c, int f) { return static_cast<ZYLFace*>(c.faces[f]->GetCellInterface()); }
  size_t Objects() const { return factory.GetRootContainer()->GetObjectCount(); }
};

TEST_F(SaveSkinSkinTest, SavesBothSkinsAndLeavesTheFactoryAsItWas) {
  SaveNameScope name("SaveSkinSkinTestOk");
  const std::string path = saveBOOLEAN();
  // Removes a leftover of an earlier run, so the file read below can only come from this call.
  std::remove(path.c_str());
  ZYLListPtrZYLFace a, b;
  a.Append(Face(*cube, 0));
  a.Append(Face(*cube, 0));  // duplicates are dropped
  a.Append(Face(*cube, 1));
  b.Append(Face(*cube, 2));
  const size_t before = Objects();
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    SaveSkinSkin(a, b);
    EXPECT_EQ(out.text.str().find("SaveSkinSkin : SAUVEGARDE"), 0u);
    EXPECT_NE(out.text.str().find("fin du SaveSkinSkin \n"), std::string::npos);
  }
  EXPECT_EQ(Objects(), before);  // the two temporary bodies are gone
  for (int f = 0; f < 3; ++f) EXPECT_EQ(factory.FindObjectFromTag(cube->faces[f]->GetPersistentTag()), cube->faces[f]);
  // The file holds the container: its magic, resolution, model size, then the objects.
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Fatal, since the next check reads the first four bytes.
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(std::string(bytes.data(), 4), "ZGE2");
  file.close();
  // The completed (frozen) bodies read back.
  ZYLGeoFactoryKRN* read = nullptr;
  EXPECT_EQ(ZYLLoadKRNContainer(path.c_str(), read), S_OK);
  if (read) KRNCloseRootContainer(read);
  std::remove(path.c_str());
}

TEST_F(SaveSkinSkinTest, ARaisedErrorStillRemovesTheTemporaryBodies) {
  SaveNameScope name("SaveSkinSkinTestFailed");
  const std::string path = saveBOOLEAN();
  // Without this, an old file would make the last check fail.
  std::remove(path.c_str());
  ZYLListPtrZYLFace a, b;
  a.Append(Face(*cube, 0));
  b.Append(Face(*cube, 1));
  b.Append(nullptr);  // refused once both bodies are made
  const size_t before = Objects();
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { SaveSkinSkin(a, b); }), ZYLTopErrMissingObject);
  EXPECT_EQ(Objects(), before);
  EXPECT_FALSE(std::ifstream(path).good());  // nothing saved
}

TEST_F(SaveSkinSkinTest, AnEmptyFirstSkinIsRefused) {
  ZYLListPtrZYLFace a, b;
  b.Append(Face(*cube, 0));
  const size_t before = Objects();
  // One empty skin is enough to refuse, even with a face in the other, and the object count shows
  // no temporary body stays behind.
  EXPECT_EQ(RaisedId([&] { SaveSkinSkin(a, b); }), ZYLSubdErrAbort);
  EXPECT_EQ(Objects(), before);
}

}  // namespace

#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"

namespace {

// The duplicate points back to its source and shares its colour, which the local garbage owns;
// that garbage is declared first and so outlives both records.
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

// A stretch's position goes to both of its limits; a stretch missing a
// limit refuses it and changes nothing.
TEST(SubdVisualRecords, WirePositionReachesBothLimits) {
  ZYLSubdBoundingVertex start(ZYLSubdTrue), end(ZYLSubdTrue);
  ZYLSubdWireLimits stretch(&start, &end, ZYLSubdPosUnset);
  stretch.ComputeWirePosition(ZYLSubdPosIn);
  EXPECT_EQ(stretch.GetWirePosition(), ZYLSubdPosIn);
  EXPECT_EQ(start.RetrievePositionVs2DDisconnector(), ZYLSubdPosIn);
  EXPECT_EQ(end.RetrievePositionVs2DDisconnector(), ZYLSubdPosIn);
  // The start already holds In and Out is asked for: finding In afterwards shows the missing end
  // is noticed before the start is written.
  ZYLSubdWireLimits open(&start, nullptr, ZYLSubdPosIn);
  EXPECT_EQ(RaisedId([&] { open.ComputeWirePosition(ZYLSubdPosOut); }), ZYLSubdErrAbort);
  EXPECT_EQ(open.GetWirePosition(), ZYLSubdPosIn);
  EXPECT_EQ(start.RetrievePositionVs2DDisconnector(), ZYLSubdPosIn);
}

}  // namespace
