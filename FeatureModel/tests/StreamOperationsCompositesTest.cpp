// Operations (instance kind 4) and composites (kind 6) in the container
// stream: written with their supplement, read back as objects of their own
// class with their inputs, outputs, sub-operations and children.
#include "FeatureDump.h"
#include "FeatureFixture.h"
#include "ZYLCompositeProperties.h"
#include "ZYLIComposite.h"
#include "ZYLISpecOperation.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecComposite.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecOperation.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the whole container and copies the area out before freeing it. On a null area the result
// is empty, and oCode still tells the writer's error.
Bytes Write(ZYLFeatContainer* iContainer, int& oCode) {
  ZYLSpecNewStream writer;
  writer.SetContainer(iContainer);
  ZYLStreamArea* area = writer.WriteAll();
  oCode = writer.GetErrorCode();
  Bytes bytes;
  if (area) {
    const auto* b = static_cast<const uint8_t*>(area->Get());
    bytes.assign(b, b + area->length());
    ZYLFreeStreamArea(area);
  }
  return bytes;
}

// Wraps the bytes in an area without copying them, so iBytes must live until ReadAll returns. The
// const_cast is there because Put takes a non-const pointer. The result is the code of ReadAll, 0
// on success.
int StreamOperationsCompositesReadInto(ZYLFeatContainer* iContainer, const Bytes& iBytes) {
  ZYLStreamArea area;
  area.Put(const_cast<uint8_t*>(iBytes.data()));
  area.length(static_cast<uint32_t>(iBytes.size()));
  ZYLSpecNewStream reader;
  reader.SetContainer(iContainer);
  return reader.ReadAll(&area);
}

// Takes ownership of the list, though not of the objects in it, and deletes it on return. Pass
// lists made for the caller, such as those of ListInputs, and not one that the operation keeps. A
// null list gives no names.
std::vector<std::string> Names(ZYLListPtrZYLSpecRoot* iList) {
  std::unique_ptr<ZYLListPtrZYLSpecRoot> list(iList);
  std::vector<std::string> names;
  if (list)
    for (ZYLSpecRoot* a : *list) names.push_back(Str(a->GetName()));
  return names;
}

// What the dump does not show of operations and composites.
std::string Kinds(ZYLFeatContainer* iContainer) {
  // Each instance gives one line. One that is neither an operation nor a composite gives its name
  // and a colon alone, so a feature read back as the wrong class changes the text.
  std::string text;
  for (ZYLSpecObject* f : iContainer->GetInstanceList(0)) {
    // The instance list may hold null entries; they are passed over.
    if (!f) continue;
    text += Str(f->GetName()) + ":";
    if (auto* operation = dynamic_cast<ZYLSpecOperation*>(f)) {
      text += " operation in";
      for (const std::string& n : Names(operation->ListInputs(1))) text += " " + n;
      text += " out";
      for (const std::string& n : Names(operation->ListOutputs())) text += " " + n;
      text += " subs";
      for (const std::string& n : Names(operation->ListSubOperations())) text += " " + n;
    }
    if (auto* composite = dynamic_cast<ZYLSpecComposite*>(f)) {
      text += " composite of " + std::to_string(composite->GetNumberOfChildren());
      // Children are counted from 1 up to and including their number. For G1 of Fill the text
      // reads "composite of 2" followed by the names of its two children.
      for (int i = 1; i <= composite->GetNumberOfChildren(); ++i) {
        ZYLIComponent_var child(composite->GetChildAt(i), ZYLAdopt);
        // A child that cannot be fetched shows as "?", so it keeps its place in the text instead
        // of being dereferenced. The cast relies on the children being ZYLSpecObject instances.
        text += " " + (child ? Str(static_cast<ZYLSpecObject*>(child->GetImpl(0))->GetName()) : std::string("?"));
      }
      // Tells just whether rules are present. Their content differs after reading, because the
      // stream does not keep it, and printing it would make the texts before and after unequal.
      text += composite->GetCompositeProperties() ? " rules" : " no rules";
    }
    text += "\n";
  }
  return text;
}

class StreamKinds : public FeatureTest {
 protected:
  // An operation type with inputs, outputs and a sub-operation; a
  // composite type with an instance holding two children.
  void Fill() {
    ZYLSpecOperation* drill = ZYLSpecOperation::CreateStartUp("Drill", "SkDrill", _container);
    // A failing ASSERT in Fill returns from Fill alone; the test that called it carries on with a
    // half-filled container.
    ASSERT_EQ(drill->AddInput("Depth", tk_real, ZYLUnicodeString()), S_OK);
    ASSERT_EQ(drill->AddInput("Points", tk_list, tk_integer), S_OK);
    ASSERT_EQ(drill->AddOutput("Hole", tk_specobject, ZYLUnicodeString()), S_OK);
    // The value is set on the startup before Drill.1 is made from it.
    drill->SetDouble("Depth", 4.5);
    ZYLSpecOperation* tap = ZYLSpecOperation::CreateStartUp("Tap", "SkTap", _container);
    ASSERT_EQ(tap->AddInput("Pitch", tk_real, ZYLUnicodeString()), S_OK);
    ZYLSpecObject* drill1 = drill->Instanciate("Drill.1");
    ZYLSpecObject* tap1 = tap->Instanciate("Tap.1");
    // The sub-operation joins the two instances, not their startups, so the stream has to restore
    // a link between instances.
    ASSERT_EQ(ZYLSpecOperation::From(drill1)->AddSubOperation(ZYLISpecOperation_var(tap1)), S_OK);

    ZYLSpecComposite* group = ZYLSpecComposite::CreateStartUp("Group", "SkGroup", _container);
    // Rules other than the default ones, so the test can tell that they do not survive the stream.
    group->SetCompositeDatas(ZYLCompositeProperties::Create(1, "cluster", 2));
    ZYLSpecObject* part = StartUp("SkPart");
    auto* g1 = static_cast<ZYLSpecComposite*>(group->Instanciate("G1"));
    ASSERT_EQ(g1->AppendChild(ZYLIComponent_var(part->Instanciate("A"))), 0);
    // Drill.1 is now a child of G1 while holding Tap.1 as its sub-operation. One instance is thus
    // reached both through a composite and as an operation.
    ASSERT_EQ(g1->AppendChild(ZYLIComponent_var(drill1)), 0);
  }
};

TEST_F(StreamKinds, OperationsAndCompositesReadBackEqual) {
  Fill();
  // Both texts are taken before writing, so the comparison also fails if writing itself changed
  // the container and the bytes with it.
  const std::string dump = Dump(_container);
  const std::string kinds = Kinds(_container);
  // Starts away from 0, so a code that was never set cannot pass for success.
  int code = -1;
  const Bytes bytes = Write(_container, code);
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(bytes.empty());
  // With the variable set, the bytes are also saved as a fuzzing seed. The directory it names must
  // exist already: ofstream does not create it, and a failure to open goes unnoticed.
  if (const char* seeds = std::getenv("ZYL_WRITE_FUZZ_SEEDS"))
    std::ofstream(std::string(seeds) + "/operations-composites", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  auto* back = new ZYLFeatContainer;
  EXPECT_EQ(StreamOperationsCompositesReadInto(back, bytes), 0);
  EXPECT_EQ(Dump(back), dump);
  EXPECT_EQ(Kinds(back), kinds);
  ZYLSpecObject* drill = back->LocateStartUp("SkDrill");
  ASSERT_NE(drill, nullptr);
  // The class is checked through its meta class name and then through the interface, since an
  // object could have one without the other.
  EXPECT_TRUE(drill->IsAKindOf("ZYLSpecOperation"));
  EXPECT_TRUE(ZYLISpecOperation_var(drill));
  ZYLSpecObject* group = back->LocateStartUp("SkGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsAKindOf("ZYLSpecComposite"));
  // Composition rules are not stored: default ones come back.
  ASSERT_NE(static_cast<ZYLSpecComposite*>(group)->GetCompositeProperties(), nullptr);
  EXPECT_EQ(static_cast<ZYLSpecComposite*>(group)->GetCompositeProperties()->GetFlags(), 0u);
  // A new instance of a type read is an operation with its inputs.
  ZYLSpecObject* again = drill->Instanciate("Drill.2");
  ASSERT_NE(dynamic_cast<ZYLSpecOperation*>(again), nullptr);
  // The inputs come from the startup that was read, in the order in which Fill added them.
  EXPECT_EQ(Names(static_cast<ZYLSpecOperation*>(again)->ListInputs(1)),
            (std::vector<std::string>{"Depth", "Points"}));
  // Written again, the same bytes (but for the new instance).
  again->remove();
  back->ReleaseRemovedObjects();
  back->Release();
}

TEST_F(StreamKinds, TheKindBytesAndTheOperationSupplement) {
  ZYLSpecOperation* op = ZYLSpecOperation::CreateStartUp("Op", "SkOp", _container);
  ASSERT_EQ(op->AddInput("In", tk_integer, ZYLUnicodeString()), S_OK);
  ASSERT_EQ(op->AddOutput("Out", tk_integer, ZYLUnicodeString()), S_OK);
  ZYLSpecComposite* group = ZYLSpecComposite::CreateStartUp("Gr", "SkGr", _container);
  ZYLSpecNewStream writer;
  writer.SetContainer(_container);
  writer.StartWrite();
  // Records are written directly, without WriteAll, so nothing comes before them and byte 0 is the
  // kind of the first instance.
  writer.WriteSpecInstance(op);
  writer.WriteSpecInstance(group);
  ASSERT_EQ(writer.GetErrorCode(), 0);
  const ZYLSpecStream& buffer = writer.GetBuffer();
  const Bytes bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
  EXPECT_EQ(bytes[0], 4);

  ZYLSpecNewStream reader;
  // This reader gets no container. The records are filled and inspected but not applied to
  // objects.
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZYLSpecFeatureRecord first, second;
  ASSERT_EQ(reader.ReadSpecInstance(first), 1);
  EXPECT_EQ(first._kind, 4);
  ASSERT_EQ(first._operation._inputs.Size(), 1);
  // The name lists of the record are counted from 1.
  EXPECT_EQ(Str(first._operation._inputs[1]), "In");
  ASSERT_EQ(first._operation._outputs.Size(), 1);
  EXPECT_EQ(Str(first._operation._outputs[1]), "Out");
  // The composite's record is a feature record alone.
  ASSERT_EQ(reader.ReadSpecInstance(second), 1);
  EXPECT_EQ(second._kind, 6);
  EXPECT_EQ(Str(second._name), "Gr");
  // Nothing may follow the second record. A supplement written for the composite would leave bytes
  // here.
  EXPECT_EQ(reader.peek(), -1);
}

// An input the read operation does not have is left out.
TEST_F(StreamKinds, AnInputNotFoundIsLeftOut) {
  ZYLSpecOperation* op = ZYLSpecOperation::CreateStartUp("Op", "SkOp2", _container);
  ASSERT_EQ(op->AddInput("In", tk_integer, ZYLUnicodeString()), S_OK);
  ZYLSpecOperationRecord record;
  // The unknown name stands before the known one, so skipping it must not end the loop over the
  // inputs.
  record._inputs.Append(ZYLUnicodeString("Gone"));
  record._inputs.Append(ZYLUnicodeString("In"));
  record._outputs.Append(ZYLUnicodeString("Missing"));
  record.ApplyTo(*op);
  EXPECT_EQ(Names(op->ListInputs(1)), (std::vector<std::string>{"In"}));
  // When no output is found, the operation has no output list at all, not an empty one.
  EXPECT_EQ(op->GetOutputsPtr(), nullptr);
  ASSERT_NE(op->GetInputsPtr(), nullptr);
  // "In" was an input before the record was applied. A size of 1 shows that it is not listed a
  // second time.
  EXPECT_EQ(op->GetInputsPtr()->Size(), 1);
}

TEST_F(StreamKinds, EveryTruncatedPrefixIsRefused) {
  Fill();
  int code = -1;
  const Bytes bytes = Write(_container, code);
  ASSERT_EQ(code, 0);
  for (size_t size = 0; size + 1 < bytes.size(); ++size) {
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    auto* back = new ZYLFeatContainer;
    EXPECT_NE(StreamOperationsCompositesReadInto(back, prefix), 0) << "prefix of " << size;
    // A stream may break off after several instances have been read. The container must then hold
    // none of them: reading is all or nothing.
    EXPECT_EQ(back->GetInstanceTableSize(), 0) << "prefix of " << size;
    back->Release();
  }
}

// An instance record whose kind does not match its startup's class (a
// plain feature of a composite type) is refused.
TEST_F(StreamKinds, AnInstanceOfAnotherClassThanItsStartUpIsRefused) {
  ZYLSpecComposite* group = ZYLSpecComposite::CreateStartUp("Co", "SkCo3", _container);
  ZYLSpecObject* instance = group->Instanciate("Co.1");
  int code = -1;
  Bytes bytes = Write(_container, code);
  ASSERT_EQ(code, 0);
  // The instance's record: its kind byte 6, the length of its name, the
  // name (a composite has no supplement: a plain feature's record reads
  // the same bytes).
  const std::string name = Str(instance->GetName());
  // A string is written in full once and by number afterwards, so the search lands where the name
  // first appears. The byte before it is the length plus one, and the byte before that is the
  // kind.
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(at, bytes.end());
  // Makes sure that the search found the instance's record before the byte is changed. Elsewhere
  // the change would damage something other than the kind.
  ASSERT_EQ(*(at - 2), 6);
  *(at - 2) = 0;
  auto* back = new ZYLFeatContainer;
  // The changed byte leaves the layout readable, so the refusal comes from comparing the classes
  // and not from broken data.
  EXPECT_EQ(StreamOperationsCompositesReadInto(back, bytes), ZYLSpecStreamBadLateType);
  EXPECT_EQ(back->GetInstanceTableSize(), 0);
  back->Release();
}

}  // namespace
