// The ISO 10303-21 writer: exact text of small models, texts and reals in
// the form's notation, failures, and files that Open CASCADE's reader opens.
#include "SdaiSession.h"
#include "StepExchangeStructure.h"
#include "ZYLSdaiTestSchemas.h"
#include "ZYLStepCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The error handler is a plain function pointer without a context argument, so the ids it receives
// go into a global that the tests read.
std::vector<int32_t> gErrors;
void Record(int32_t iId, const char*) { gErrors.push_back(iId); }

// Each test starts from a reset session with the test schemas in place, a volatile repository and
// a folder of its own. TearDown resets the session again, so models and ids of one test do not
// reach the next.
class StepWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdaiSession::ResetForTests();
    ZYLSdaiEnsureTestSchemas();
    SdaiErrorEvent::SetErrorHandler(&Record);
    gErrors.clear();
    _repo = SdaiSession::OpenSession()->OpenVolatileModelRepo("STEP");
    // mkdtemp writes the folder's real name over the six X characters, so this must be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/stepwriterXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _folder = folder;
  }
  void TearDown() override {
    // rmdir removes only an empty folder, so the files go first. A test that writes a file without
    // asking Path for its name would leave the folder behind.
    for (const std::string& f : _files) std::remove(f.c_str());
    rmdir(_folder.c_str());
    SdaiSession::ResetForTests();
  }
  // Records the name for TearDown whether or not the file is ever written; std::remove on a name
  // that does not exist merely fails.
  std::string Path(const char* iName) {
    _files.push_back(_folder + "/" + iName);
    return _files.back();
  }

  // Appends as many coordinates as iXyz holds, so a caller can make a point with one coordinate or
  // with a NaN in it. Ids are left to the model, and the expected texts count on them starting at
  // 1 and rising by one.
  SdaiAppInstance* Point(SdaiModel* m, const char* iName, std::vector<double> iXyz) {
    SdaiAppInstance* p = m->GetEntityDefinition("cartesian_point")->CreateEntityInstance(m);
    p->PutAttr("name", SdaiPrimitiveH(iName));
    SdaiAggrInstance* c = p->CreateAggrInstance("coordinates");
    for (double v : iXyz) c->Append(SdaiPrimitiveH(v));
    return p;
  }

  // Sets neither the schema name nor the implementation level. Tests that find AUTOMOTIVE_DESIGN
  // or '2;1' in the result therefore check what the writer supplies by itself.
  static void Header(StepExchangeStructure& s) {
    s.FileName().Name = "points.stp";
    s.FileName().TimeStamp = "2026-12-14T12:00:00";
    s.FileName().Author = {"A. N. Author", "from Revade"};
    s.FileName().Organization = {"Team", "DI Didavadavu & Co"};
    s.FileName().PreprocessorVersion = "DIZO ZEZURUZ V1";
    s.FileName().OriginatingSystem = "Tests";
    s.FileName().Authorisation = "The Big Boss";
    s.FileDescription().Description = {"File written by ZYLMO Session FrameWork"};
  }

  SdaiRepo* _repo = nullptr;
  std::string _folder;
  std::vector<std::string> _files;
};

TEST_F(StepWriterTest, SmallModelGivesTheExpectedText) {
  SdaiModel* m = _repo->CreateModel("P", "AUTOMOTIVE_DESIGN");
  Point(m, "it's \xC3\xA9", {0.0, 1.5, -2.0});
  Point(m, "b\\c", {1e300, 0.1, 3.0});
  StepExchangeStructure s(m);
  Header(s);
  std::string text;
  ASSERT_EQ(s.WriteText(text), 0);
  EXPECT_EQ(text,
            "ISO-10303-21;\n"
            "HEADER;\n"
            "FILE_DESCRIPTION(('File written by ZYLMO Session FrameWork'),'2;1');\n"
            "FILE_NAME('points.stp','2026-12-14T12:00:00',('A. N. Author','from Revade'),"
            "('Team','DI Didavadavu & Co'),'DIZO ZEZURUZ V1','Tests','The Big Boss');\n"
            "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\n"
            "ENDSEC;\n"
            "DATA;\n"
            "#1=CARTESIAN_POINT('it''s \\X2\\00E9\\X0\\',(0.,1.5,-2.));\n"
            "#2=CARTESIAN_POINT('b\\\\c',(1.E+300,0.1,3.));\n"
            "ENDSEC;\n"
            "END-ISO-10303-21;\n");
}

// Sets attributes on two instances so that each kind of value is seen beside unset ones. The
// expected lines hold eleven parameters in the order of the schema, not in the order of the
// PutAttr calls.
TEST_F(StepWriterTest, EveryDomainInTheFormsNotation) {
  SdaiModel* m = _repo->CreateModel("D", "SDAI_TEST_DOMAINS");
  const SdaiEntity* e = m->GetEntityDefinition("DOMAIN_ITEM");
  SdaiAppInstance* a = e->CreateEntityInstance(m);
  SdaiAppInstance* b = e->CreateEntityInstance(m);
  a->PutAttr("i", SdaiPrimitiveH(SdaiInteger(-12)));
  a->PutAttr("b", SdaiPrimitiveH(sdaiFALSE));
  a->PutAttr("l", SdaiPrimitiveH(sdaiUNKNOWN));
  // In the form's binary notation the first digit counts the unused leading bits, zero for whole
  // bytes. The bytes 0F A0 thus read "00FA0", and the empty binary of b reads "0".
  const uint8_t bytes[2] = {0x0F, 0xA0};
  a->PutAttr("bin", SdaiPrimitiveH(SdaiBinary(bytes, 2)));
  a->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(b)));
  // Only the middle element of the array is set; the unset ones on either side keep their places
  // as $, giving ($,4,$).
  a->CreateAggrInstance("arr")->IndexedPut(2, SdaiPrimitiveH(SdaiInteger(4)));
  SdaiAggrInstance* st = a->CreateAggrInstance("st");
  st->Add(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(b)));
  b->PutAttr("bin", SdaiPrimitiveH(SdaiBinary()));
  b->PutAttr("b", SdaiPrimitiveH(sdaiTRUE));
  b->PutAttr("l", SdaiPrimitiveH(sdaiLFALSE));
  // An aggregate that was created but has no members is written (), while one never created is
  // written $, as the same attribute of a shows.
  b->CreateAggrInstance("ls");
  StepExchangeStructure s(m);
  std::string text;
  ASSERT_EQ(s.WriteText(text), 0);
  EXPECT_NE(text.find("#1=DOMAIN_ITEM(-12,$,.F.,.U.,$,\"00FA0\",#2,($,4,$),$,$,(#2));\n"), std::string::npos) << text;
  EXPECT_NE(text.find("#2=DOMAIN_ITEM($,$,.T.,.F.,$,\"0\",$,$,$,(),$);\n"), std::string::npos) << text;
}

// The ids are given out of order on purpose: output in order of creation would begin with #900000.
TEST_F(StepWriterTest, InstancesGoOutByNameIdWhateverOrderTheyWereMadeIn) {
  SdaiModel* m = _repo->CreateModel("O", "AUTOMOTIVE_DESIGN");
  const SdaiEntity* e = m->GetEntityDefinition("cartesian_point");
  for (int32_t id : {900000, 7, 50000, 3}) {
    SdaiAppInstance* p = m->NewInstance(e, id);
    ASSERT_NE(p, nullptr);
    p->PutAttr("name", SdaiPrimitiveH(SdaiString("p" + std::to_string(id))));
  }
  // A deleted instance leaves a gap. The others keep their ids, so #50000 follows #3 directly.
  m->RetrieveInstance(7)->Delete();
  StepExchangeStructure s(m);
  std::string text;
  ASSERT_EQ(s.WriteText(text), 0);
  const size_t data = text.find("DATA;\n");
  ASSERT_NE(data, std::string::npos);
  // The comparison starts at the DATA section because the header was not filled in here. The
  // coordinates were never created, hence the $ after each name.
  EXPECT_EQ(text.substr(data),
            "DATA;\n"
            "#3=CARTESIAN_POINT('p3',$);\n"
            "#50000=CARTESIAN_POINT('p50000',$);\n"
            "#900000=CARTESIAN_POINT('p900000',$);\n"
            "ENDSEC;\n"
            "END-ISO-10303-21;\n");
}

// A large model whose first instances are shorter than the rest: its text
// is whole and in order however far it grows past the room first given.
TEST_F(StepWriterTest, LargeModelGivesEveryInstanceInOrder) {
  SdaiModel* m = _repo->CreateModel("L", "AUTOMOTIVE_DESIGN");
  std::string expected = "DATA;\n";
  for (int i = 1; i <= 1000; ++i) {
    // The concatenation belongs to the second branch only: points 1 to 300 are all named "p", and
    // point 301 is "a much longer name of point 301".
    const std::string name = i <= 300 ? "p" : "a much longer name of point " + std::to_string(i);
    // The parentheses matter: they ask for one or three copies of 0.5, where braces would make a
    // list of the two numbers.
    Point(m, name.c_str(), std::vector<double>(i <= 300 ? 1 : 3, 0.5));
    expected += "#" + std::to_string(i) + "=CARTESIAN_POINT('" + name + "',(" +
                (i <= 300 ? "0.5" : "0.5,0.5,0.5") + "));\n";
  }
  expected += "ENDSEC;\nEND-ISO-10303-21;\n";
  StepExchangeStructure s(m);
  std::string text;
  ASSERT_EQ(s.WriteText(text), 0);
  const size_t data = text.find("DATA;\n");
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(text.substr(data), expected);
}

// Checks the two static formatters without a model. Their results must be exact, since the
// writer's file texts are compared character by character elsewhere.
TEST_F(StepWriterTest, TextsAndReals) {
  struct TextRow {
    const char* in;
    const char* out;
  };
  for (const TextRow& r : {TextRow{"", "''"}, TextRow{"it's", "'it''s'"}, TextRow{"a\\b", "'a\\\\b'"},
                           TextRow{"\xC3\xA9\xC3\xA8x", "'\\X2\\00E900E8\\X0\\x'"},
                           TextRow{"tab\there", "'tab\\X2\\0009\\X0\\here'"},
                           TextRow{"\xF0\x9F\x98\x80", "'\\X4\\0001F600\\X0\\'"}}) {
    EXPECT_EQ(StepExchangeStructure::QuoteText(r.in), r.out) << r.in;
  }
  struct RealRow {
    double in;
    const char* out;
  };
  // The form requires a decimal point in each real, so 1.0 gives "1." and 1e300 gives "1.E+300".
  // The row with seventeen digits guards against rounding: 0.3 would read back as a different
  // double. Negative zero keeps its sign.
  for (const RealRow& r : {RealRow{0.0, "0."}, RealRow{-0.0, "-0."}, RealRow{1.0, "1."}, RealRow{0.1, "0.1"},
                           RealRow{1e300, "1.E+300"}, RealRow{1.5e-7, "1.5E-07"},
                           RealRow{0.30000000000000004, "0.30000000000000004"}, RealRow{123456789.0, "123456789."}}) {
    std::string text;
    ASSERT_TRUE(StepExchangeStructure::FormatReal(r.in, text));
    EXPECT_EQ(text, r.out);
  }
  // The form has no notation for NaN or infinity, so FormatReal must answer false for them.
  std::string none;
  EXPECT_FALSE(StepExchangeStructure::FormatReal(std::numeric_limits<double>::quiet_NaN(), none));
  EXPECT_FALSE(StepExchangeStructure::FormatReal(INFINITY, none));
}

// Goes through the three failure codes in turn: a value that cannot be written, a path that cannot
// be opened and a null model.
TEST_F(StepWriterTest, FailuresAreReportedAndLeaveThePreviousFile) {
  SdaiModel* m = _repo->CreateModel("P", "AUTOMOTIVE_DESIGN");
  Point(m, "p", {1.0, 2.0, 3.0});
  const std::string path = Path("keep.stp");
  StepExchangeStructure good(m);
  ASSERT_EQ(good.WriteExchangeStructure(path.c_str()), 0);
  std::stringstream before;
  before << std::ifstream(path).rdbuf();

  // A NaN coordinate makes the second write fail after a good file already stands at the same
  // path. Comparing the contents before and after shows that the failed write left that file as it
  // was.
  SdaiAppInstance* bad = Point(m, "q", {std::nan(""), 0.0, 0.0});
  StepExchangeStructure s(m);
  EXPECT_EQ(s.WriteExchangeStructure(path.c_str()), StepWriteErrValue);
  std::stringstream after;
  after << std::ifstream(path).rdbuf();
  EXPECT_EQ(after.str(), before.str());
  // With the NaN point gone, the missing folder is the only reason left for the next write to
  // fail.
  bad->Delete();
  EXPECT_EQ(s.WriteExchangeStructure((_folder + "/no/such/folder/x.stp").c_str()), StepWriteErrIO);
  // A null model is accepted at construction and reported only when writing.
  StepExchangeStructure none(nullptr);
  EXPECT_EQ(none.WriteExchangeStructure(path.c_str()), StepWriteErrModel);
}

// An instance name such as #1 has meaning only within its own file, so a reference into model B
// has no spelling in A's text. The write still succeeds: the reference becomes $, the counter says
// 1 and the error handler is called once.
TEST_F(StepWriterTest, ReferenceToAnotherModelIsWrittenUnsetAndReported) {
  SdaiModel* a = _repo->CreateModel("A", "SDAI_TEST_DOMAINS");
  SdaiModel* b = _repo->CreateModel("B", "SDAI_TEST_DOMAINS");
  SdaiAppInstance* far = b->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(b);
  SdaiAppInstance* near = a->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(a);
  near->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(far)));
  StepExchangeStructure s(a);
  std::string text;
  // Forgets anything recorded while the models were built, so the comparison below sees the errors
  // of the write alone.
  gErrors.clear();
  ASSERT_EQ(s.WriteText(text), 0);
  EXPECT_EQ(s.UnwrittenReferences(), 1);
  EXPECT_EQ(gErrors, (std::vector<int32_t>{SdaiErrUnwrittenRef}));
  EXPECT_NE(text.find("#1=DOMAIN_ITEM($,$,$,$,$,$,$,$,$,$,$);"), std::string::npos);
}

// Reads the file back with an independent reader, which catches a text that matches our own
// expectations but is not valid in the form.
TEST_F(StepWriterTest, OpenCascadeReadsTwoPointsAndTheHeader) {
  SdaiModel* m = _repo->CreateModel("P", "AUTOMOTIVE_DESIGN");
  Point(m, "it's \xC3\xA9", {0.5, -1.25, 1e-3});
  Point(m, "second", {10.0, 20.0, 30.0});
  StepExchangeStructure s(m);
  Header(s);
  const std::string path = Path("points.stp");
  ASSERT_EQ(s.WriteExchangeStructure(path.c_str()), 0);
  ZYLStepCheckResult r = ZYLStepCheckFile(path.c_str());
  ASSERT_TRUE(r.readDone);
  // Google Test evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(r.failures.empty()) << r.failures.front();
  EXPECT_EQ(r.name, "points.stp");
  EXPECT_EQ(r.timeStamp, "2026-12-14T12:00:00");
  EXPECT_EQ(r.authors, (std::vector<std::string>{"A. N. Author", "from Revade"}));
  EXPECT_EQ(r.organizations, (std::vector<std::string>{"Team", "DI Didavadavu & Co"}));
  EXPECT_EQ(r.descriptions, (std::vector<std::string>{"File written by ZYLMO Session FrameWork"}));
  EXPECT_EQ(r.implementationLevel, "2;1");
  EXPECT_EQ(r.preprocessor, "DIZO ZEZURUZ V1");
  EXPECT_EQ(r.authorisation, "The Big Boss");
  EXPECT_EQ(r.schemas, (std::vector<std::string>{"AUTOMOTIVE_DESIGN"}));
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].name, "it's \xC3\xA9");
  EXPECT_EQ(r.points[0].coordinates, 3);
  // Exact comparison is meant, even for 1e-3, which has no exact binary value: the digits written
  // must read back as the same double.
  EXPECT_EQ(r.points[0].x, 0.5);
  EXPECT_EQ(r.points[0].y, -1.25);
  EXPECT_EQ(r.points[0].z, 1e-3);
  EXPECT_EQ(r.points[1].name, "second");
  EXPECT_EQ(r.points[1].z, 30.0);
}

// Open CASCADE has no classes for this schema's entities and keeps them as undefined ones. The
// test can therefore check only the type name and the kind of each parameter, not the values.
TEST_F(StepWriterTest, OpenCascadeReadsASynchronisationModelAsUndefinedEntities) {
  SdaiModel* m = _repo->CreateModel("K", "KVQ_SynchronizableEntity");
  const SdaiSchema* schema = m->Underlying_schema();
  SdaiAppInstance* oid = schema->GetEntityDefinition("KVQ_OID")->CreateEntityInstance(m);
  const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  oid->PutAttr("oid", SdaiPrimitiveH(SdaiBinary(bytes, 16)));
  SdaiAppInstance* entity = schema->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  entity->PutAttr("ExternalAdress", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(oid)));
  SdaiAppInstance* sync = schema->GetEntityDefinition("KVQ_Synchro")->CreateEntityInstance(m);
  sync->CreateAggrInstance("FromExternal")->Append(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(entity)));
  sync->PutAttr("FromFormat", SdaiPrimitiveH("ZYLLink"));
  sync->PutAttr("Automatic", SdaiPrimitiveH(sdaiTRUE));
  // These three lists stay empty but must exist: they are then written () and read back as "sub",
  // where an unset attribute reads as "void".
  sync->CreateAggrInstance("IntoInternal");
  sync->CreateAggrInstance("ToInternal");
  sync->CreateAggrInstance("Associated");
  StepExchangeStructure s(m);
  Header(s);
  const std::string path = Path("sync.stp");
  ASSERT_EQ(s.WriteExchangeStructure(path.c_str()), 0);
  ZYLStepCheckResult r = ZYLStepCheckFile(path.c_str());
  ASSERT_TRUE(r.readDone);
  EXPECT_TRUE(r.failures.empty()) << r.failures.front();
  // The schema name goes into the file in upper case, although the model was created with mixed
  // case.
  EXPECT_EQ(r.schemas, (std::vector<std::string>{"KVQ_SYNCHRONIZABLEENTITY"}));
  // The entities come back in the order in which they were created: the oid, the entity that
  // refers to it, then the synchro that lists the entity.
  ASSERT_EQ(r.undefined.size(), 3u);
  EXPECT_EQ(r.undefined[0].type, "KVQ_OID");
  EXPECT_EQ(r.undefined[0].parameters, (std::vector<std::string>{"binary"}));
  EXPECT_EQ(r.undefined[1].type, "KVQ_ENTITY");
  EXPECT_EQ(r.undefined[1].parameters, (std::vector<std::string>{"ident", "void"}));
  EXPECT_EQ(r.undefined[2].type, "KVQ_SYNCHRO");
  EXPECT_EQ(r.undefined[2].parameters,
            (std::vector<std::string>{"void", "sub", "text", "enum", "void", "sub", "sub", "sub"}));
}

}  // namespace
