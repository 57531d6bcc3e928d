// The binary form: round trips to the same bytes with and without schema
// tables, refusals that make nothing, every cut refused, and references out
// of the file written unset.
#include "SdaiSession.h"
#include "ZYLSDMBinary.h"
#include "ZYLSdaiTestSchemas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Error ids in the order they were raised since the last clear. It is global because the handler
// is a plain function with no fixture to write into.
std::vector<int32_t> gErrors;
void Record(int32_t iId, const char*) { gErrors.push_back(iId); }

class SdaiBinaryForm : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { SdaiSession::ResetForTests(); }

  // Can be called again in the middle of a test to stand for a new process. Whatever must outlive
  // the reset has to be copied out first, as the round trip does with the identifier. The errors
  // are cleared after the schemas are in place, so a test counts only what comes later.
  void Fresh() {
    SdaiSession::ResetForTests();
    ZYLSdaiEnsureTestSchemas();
    SdaiErrorEvent::SetErrorHandler(&Record);
    gErrors.clear();
    _repo = SdaiSession::OpenSession()->OpenVolatileModelRepo("BIN");
  }

  // Three instances referring to each other, with aggregates of every kind
  // and attributes left unset.
  SdaiModel* Fixture(const char* iName = "THREE") {
    SdaiModel* m = _repo->CreateModel(iName, "SDAI_TEST_DOMAINS");
    const SdaiEntity* e = m->GetEntityDefinition("DOMAIN_ITEM");
    SdaiAppInstance* a = e->CreateEntityInstance(m);
    SdaiAppInstance* b = e->CreateEntityInstance(m);
    SdaiAppInstance* c = e->CreateEntityInstance(m);
    b->Delete();  // a gap in the name ids
    // The new b gets id 4 and not the freed 2, so the model holds ids 1, 3 and 4, and the next id
    // to hand out is 5.
    b = e->CreateEntityInstance(m);
    a->PutAttr("i", SdaiPrimitiveH(SdaiInteger(-7)));
    a->PutAttr("r", SdaiPrimitiveH(SdaiReal(0.1)));
    a->PutAttr("l", SdaiPrimitiveH(sdaiUNKNOWN));
    // Seven bytes but six characters: a length counted in characters would cut the text.
    a->PutAttr("s", SdaiPrimitiveH("it's \xC3\xA9"));
    // The leading zero byte would end the value at once if it were handled as a C string.
    const uint8_t bytes[3] = {0, 0xff, 7};
    a->PutAttr("bin", SdaiPrimitiveH(SdaiBinary(bytes, 3)));
    // a and c refer to each other, so a, written first, names an instance that comes later in the
    // file. A reader cannot settle references in one pass over the instances.
    a->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(c)));
    c->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(a)));
    b->PutAttr("b", SdaiPrimitiveH(sdaiTRUE));
    SdaiAggrInstance* arr = b->CreateAggrInstance("arr");
    arr->IndexedPut(2, SdaiPrimitiveH(SdaiInteger(5)));
    SdaiAggrInstance* bag = b->CreateAggrInstance("bg");
    bag->Add(SdaiPrimitiveH("x"));
    // Two equal members, which a bag keeps; dropping one would change the bytes.
    bag->Add(SdaiPrimitiveH("x"));
    SdaiAggrInstance* ls = c->CreateAggrInstance("ls");
    ls->Append(SdaiPrimitiveH(SdaiReal(1e300)));
    // Negative zero compares equal to zero, so only the comparison of bytes can show that its sign
    // survived.
    ls->Append(SdaiPrimitiveH(SdaiReal(-0.0)));
    SdaiAggrInstance* st = c->CreateAggrInstance("st");
    st->Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(a)));
    // The set belongs to c and also holds c, which covers an instance referring to itself.
    st->Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(c)));
    return m;
  }

  // Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void; after a
  // failed write the caller still gets whatever reached the stream.
  static std::string Bytes(SdaiModel* m, bool iWithSchema) {
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    ZYLSDMBinary writer(stream);
    EXPECT_EQ(writer.Add(m), 0);
    EXPECT_EQ(iWithSchema ? writer.WriteWithSchema() : writer.Write(), 0);
    return stream.str();
  }

  static int Read(const std::string& iBytes, SdaiRepo* iTarget, std::vector<SdaiModel*>& oModels) {
    std::stringstream stream(iBytes, std::ios::in | std::ios::out | std::ios::binary);
    ZYLSDMBinary reader(stream);
    int rc = reader.Read(iTarget);
    // Copied on failure too, so a caller can check that a refused read lists no model.
    oModels = reader.Models();
    return rc;
  }

  // Does nothing unless the environment variable names a folder, so an ordinary run leaves no
  // files. A folder that cannot be written is passed over without failing the test.
  static void WriteSeed(const std::string& iBytes, const char* iName) {
    const char* folder = std::getenv("ZYL_WRITE_FUZZ_SEEDS");
    if (!folder) return;
    std::ofstream(std::string(folder) + "/" + iName, std::ios::binary) << iBytes;
  }

  SdaiRepo* _repo = nullptr;
};

TEST_F(SdaiBinaryForm, RoundTripInAFreshSessionGivesTheSameBytes) {
  for (bool withSchema : {false, true}) {
    SCOPED_TRACE(withSchema ? "with schema" : "without schema");
    Fresh();
    SdaiModel* m = Fixture();
    uint8_t uuid[16];
    // Copied before the second Fresh, because m belongs to the session that is about to be reset.
    std::copy(m->Uuid(), m->Uuid() + 16, uuid);
    const std::string first = Bytes(m, withSchema);
    WriteSeed(first, withSchema ? "three-schema.bin" : "three.bin");

    Fresh();
    std::vector<SdaiModel*> read;
    ASSERT_EQ(Read(first, nullptr, read), 0);
    ASSERT_EQ(read.size(), 1u);
    SdaiModel* back = read[0];
    EXPECT_STREQ(back->Name(), "THREE");
    EXPECT_TRUE(std::equal(uuid, uuid + 16, back->Uuid()));
    EXPECT_EQ(back->InstanceCount(), 3);
    SdaiAppInstance* a = back->RetrieveInstance(1);
    SdaiAppInstance* c = back->RetrieveInstance(3);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(back->RetrieveInstance(2), nullptr);
    // Compares addresses: the reference must lead to the object in the model just read, not merely
    // to one with the same id.
    EXPECT_EQ(a->GetAttr("ref").GetInstance(), c);
    EXPECT_STREQ(a->GetAttr("s").GetString(), "it's \xC3\xA9");
    EXPECT_EQ(a->GetAttr("l").GetLogical(), sdaiUNKNOWN);
    EXPECT_FALSE(a->TestAttr("b"));
    EXPECT_EQ(c->GetAttr("st").GetAggr()->GetMemberCount(), 2);
    // Writing the read model again covers all that the checks above do not name, such as the
    // array, the bag and the reals.
    EXPECT_EQ(Bytes(back, withSchema), first);
    // A new instance does not take an id used before the write.
    EXPECT_EQ(back->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(back)->GetInstanceNameId(), 5);
  }
}

TEST_F(SdaiBinaryForm, EmbeddedSchemaRestoresAnUnknownSchema) {
  std::string bytes = Bytes(Fixture(), true);
  std::string plain = Bytes(_repo->FindModel("THREE"), false);
  // Another name of the same length for the schema, everywhere it appears.
  auto rename = [](std::string s) {
    // The search resumes at the replaced place and still moves on, since the new name ends in Z
    // and no longer matches. Both names have 17 bytes, so the byte counts stored before the texts
    // stay right.
    for (size_t at = s.find("SDAI_TEST_DOMAINS"); at != std::string::npos; at = s.find("SDAI_TEST_DOMAINS", at)) {
      s.replace(at, 17, "SDAI_TEST_DOMAINZ");
    }
    return s;
  };
  Fresh();
  std::vector<SdaiModel*> read;
  // The dictionary lives as long as the process, so a repeated run may find the renamed schema
  // registered already; the refusal is checked only when it is not.
  if (!SdaiDictionaryRepo::TheOne()->FindSchema("SDAI_TEST_DOMAINZ")) {
    EXPECT_EQ(Read(rename(plain), _repo, read), ZYLSDMBinaryErrSchema);
    EXPECT_EQ(_repo->Models().GetMemberCount(), 0);
  }
  ASSERT_EQ(Read(rename(bytes), _repo, read), 0);
  EXPECT_STREQ(read[0]->Underlying_schema()->Name(), "SDAI_TEST_DOMAINZ");
  EXPECT_EQ(read[0]->InstanceCount(), 3);
}

TEST_F(SdaiBinaryForm, TakenNameOrUnknownSchemaMakesNothing) {
  SdaiModel* m = Fixture();
  SdaiModel* other = Fixture("OTHER");
  std::string bytes;
  {
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    ZYLSDMBinary writer(stream);
    // The model whose name will be free goes first. A reader that made models as it went would
    // leave OTHER behind before meeting the taken THREE.
    writer.Add(other);
    writer.Add(m);
    ASSERT_EQ(writer.Write(), 0);
    bytes = stream.str();
  }
  _repo->DeleteModel(other);
  // "THREE" is still taken: neither model is made.
  std::vector<SdaiModel*> read;
  EXPECT_EQ(Read(bytes, _repo, read), ZYLSDMBinaryErrNameTaken);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(_repo->Models().GetMemberCount(), 1);
  EXPECT_EQ(_repo->FindModel("OTHER"), nullptr);

  std::string unknown = bytes;
  for (size_t at = unknown.find("SDAI_TEST_DOMAINS"); at != std::string::npos;
       at = unknown.find("SDAI_TEST_DOMAINS", at)) {
    unknown.replace(at, 17, "NO_SUCH_SCHEMA_XX");
  }
  // A repository without models rules out a taken name, so the unknown schema is the only cause of
  // refusal.
  SdaiRepo* empty = SdaiSession::CurrentSession()->OpenVolatileModelRepo("EMPTY");
  EXPECT_EQ(Read(unknown, empty, read), ZYLSDMBinaryErrSchema);
  EXPECT_EQ(empty->Models().GetMemberCount(), 0);
}

TEST_F(SdaiBinaryForm, EveryCutIsRefused) {
  for (bool withSchema : {false, true}) {
    // Both rounds share one repository, so each needs its own model name and target name.
    const std::string bytes = Bytes(Fixture(withSchema ? "CUT1" : "CUT0"), withSchema);
    SdaiRepo* target = SdaiSession::CurrentSession()->OpenVolatileModelRepo(withSchema ? "T1" : "T0");
    // Runs from no bytes at all to one byte short of the whole, so each cut lands in a different
    // place, inside counts, texts and values alike.
    for (size_t n = 0; n < bytes.size(); ++n) {
      std::vector<SdaiModel*> read;
      ASSERT_NE(ZYLSDMBinary::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), n, target, read), 0) << n;
      ASSERT_EQ(target->Models().GetMemberCount(), 0) << n;
    }
  }
}

TEST_F(SdaiBinaryForm, ReferenceOutOfTheFileIsWrittenUnsetAndReported) {
  SdaiModel* m = Fixture();
  SdaiModel* elsewhere = _repo->CreateModel("ELSEWHERE", "SDAI_TEST_DOMAINS");
  SdaiAppInstance* far = elsewhere->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(elsewhere);
  SdaiAppInstance* a = m->RetrieveInstance(1);
  a->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(far)));
  // The set now has three members, a, c and far; the last one is left out of the file, so two come
  // back.
  m->RetrieveInstance(3)->GetAttr("st").GetAggr()->Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(far)));
  std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
  ZYLSDMBinary writer(stream);
  writer.Add(m);
  gErrors.clear();
  EXPECT_EQ(writer.Write(), 0);
  EXPECT_EQ(writer.UnwrittenReferences(), 2);
  // Two references were lost but one error is raised: the count tells how many, the error only
  // that it happened.
  EXPECT_EQ(gErrors, (std::vector<int32_t>{SdaiErrUnwrittenRef}));
  SdaiRepo* target = SdaiSession::CurrentSession()->OpenVolatileModelRepo("T");
  std::vector<SdaiModel*> read;
  ASSERT_EQ(Read(stream.str(), target, read), 0);
  EXPECT_FALSE(read[0]->RetrieveInstance(1)->TestAttr("ref"));
  EXPECT_EQ(read[0]->RetrieveInstance(3)->GetAttr("st").GetAggr()->GetMemberCount(), 2);
}

TEST_F(SdaiBinaryForm, FileWriteFailureIsReportedAndKeepsNothingHalfWritten) {
  SdaiModel* m = Fixture();
  ZYLSDMBinary writer("/nonexistent-folder/model.bin");
  writer.Add(m);
  EXPECT_EQ(writer.Write(), ZYLSDMBinaryErrIO);
  char path[] = "/tmp/sdaibinXXXXXX";
  // Creates an empty file to reserve a free name. The write then has to replace a file that
  // exists, not just make a new one.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ZYLSDMBinary good(path);
  good.Add(m);
  EXPECT_EQ(good.WriteWithSchema(), 0);
  ZYLSDMBinary reader(path);
  SdaiRepo* target = SdaiSession::CurrentSession()->OpenVolatileModelRepo("FROMFILE");
  EXPECT_EQ(reader.Read(target), 0);
  EXPECT_EQ(reader.Models().size(), 1u);
  std::remove(path);
}

}  // namespace
