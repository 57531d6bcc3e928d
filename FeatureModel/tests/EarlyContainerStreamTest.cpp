// A feature container holding compact features beside ordinary ones,
// written whole into its stream and read back whole.
#include "EarlyFixture.h"
#include "FeatureFixture.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLError.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecNewStream.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Saves a container holding compact features, an instance of one of them and an ordinary feature,
// reads the stream into a fresh container and looks the compact ones up again by instance number.
// The round trip runs for STREAMVERSION 8 and then 6 from the same source container, whose size
// and numbers are the expected values of both passes.
class EarlyContainerStream : public FeatureTest {};

TEST_F(EarlyContainerStream, CompactFeaturesAreSavedAndReadWithOrdinaryOnes) {
  auto make = [&](const char* iName) {
    auto* feature = new ZYLTestEarlyFeature(ZYLUnicodeString(iName), _container);
    feature->Release();  // the container holds it
    return feature;
  };
  ZYLTestEarlyFeature* reference = make("Ref");
  ZYLTestEarlyFeature* pointed = make("Pointed");
  reference->SetCurrentAttribute("Values");
  reference->SetInteger(5, 1);
  reference->SetCurrentAttribute("Inputs");
  reference->SetSpecObject(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(pointed)), 0);
  ZYLHandler<ZYLEarlySpecAttr> instance(reference->InstanciateEarly(ZYLUnicodeString("Inst"), nullptr), ZYLAdopt);
  instance->SetCurrentAttribute("Values");
  // Only index 2 is written on the instance itself. Index 1 is left alone, so the 5 read from it
  // after loading can only come from the reference.
  instance->SetInteger(8, 2);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Pad"), ZYLUnicodeString("Pad"), _container);
  pad->AddAttribute("Width", tk_real);
  pad->Instanciate(ZYLUnicodeString("Pad.1"))->SetDouble("Width", 3.0);

  for (const char* version : {"8", "6"}) {
    // The variable is set around WriteAll only, so the reading below runs without it.
    setenv("STREAMVERSION", version, 1);
    ZYLSpecNewStream writer;
    writer.SetContainer(_container);
    ZYLStreamArea* area = writer.WriteAll();
    unsetenv("STREAMVERSION");
    ASSERT_TRUE(area) << version;
    auto* back = new ZYLFeatContainer;
    ZYLSpecNewStream reader;
    reader.SetContainer(back);
    EXPECT_EQ(reader.ReadAll(area), 0) << version;
    if (std::string(version) == "8") {
      // Every truncated prefix is refused and leaves the container empty.
      const auto* bytes = static_cast<const uint8_t*>(area->Get());
      // The length stops one byte short of the whole stream and starts at 0, so the empty stream
      // must be refused as well.
      for (uint32_t length = 0; length < area->length(); ++length) {
        // The copy is exactly as long as the prefix, so a read past its end cannot silently find
        // the remaining bytes of the full stream.
        std::vector<uint8_t> prefix(bytes, bytes + length);
        ZYLStreamArea cut;
        cut.Put(prefix.data());
        cut.length(length);
        auto* partial = new ZYLFeatContainer;
        ZYLSpecNewStream partialReader;
        partialReader.SetContainer(partial);
        int code = 0;
        // A refusal may come as a nonzero code or as an exception; both end up as a nonzero code
        // here.
        try {
          code = partialReader.ReadAll(&cut);
        } catch (ZYLErrorException&) {
          code = -1;
        }
        EXPECT_NE(code, 0) << "prefix of " << length;
        EXPECT_EQ(partial->GetInstanceTableSize(), 0) << "prefix of " << length;
        partial->Release();
      }
    }
    ZYLFreeStreamArea(area);
    ASSERT_EQ(back->GetInstanceTableSize(), _container->GetInstanceTableSize()) << version;
    // The cast gives null when the number is unknown or belongs to a feature that is not compact,
    // and the assertion below catches both.
    auto* ref = dynamic_cast<ZYLEarlySpecAttr*>(back->RetrieveInstanceFromNumber(reference->GetInstanceNumber()));
    auto* inst = dynamic_cast<ZYLEarlySpecAttr*>(back->RetrieveInstanceFromNumber(instance->GetInstanceNumber()));
    auto* target = dynamic_cast<ZYLEarlySpecAttr*>(back->RetrieveInstanceFromNumber(pointed->GetInstanceNumber()));
    ASSERT_TRUE(ref && inst && target) << version;
    EXPECT_EQ(ref->GetFeatContainer(), back);
    EXPECT_EQ(inst->GetReferencePtr(), ref);
    EXPECT_TRUE(inst->GetSlot(2)->IsRelay());
    inst->SetCurrentAttribute("Values");
    EXPECT_EQ(inst->GetInteger(2), 8);
    EXPECT_EQ(inst->GetInteger(1), 5);  // through the relay
    ref->SetCurrentAttribute("Inputs");
    // The object set with index 0 into the empty list is found at position 1. The handler adopts
    // the returned reference and releases it at the end of the pass.
    ZYLISpecObject_var first(ref->GetSpecObject(1), ZYLAdopt);
    EXPECT_EQ(first->GetSpecObject(), target);
    ZYLSpecObject* padBack = back->FindInstanceByName(ZYLUnicodeString("Pad.1"));
    ASSERT_TRUE(padBack);
    EXPECT_EQ(padBack->GetDouble("Width"), 3.0);
    back->Release();
  }
}

}  // namespace
