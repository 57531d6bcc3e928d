// Previous-generation models seen from the product: the descriptive header
// (fields, special attributes, the file's path, damaged headers), the
// position of an element, the navigation tree of a model's elements, and
// the lookup of applicative containers by user identifier.
#include "ZYLCompoundContExt.h"
#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLMda.h"
#include "ZYLNavigateModel.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A value blank-padded to its tag's width.
std::string Padded(const std::string& iValue, size_t iWidth) {
  std::string value = iValue;
  if (value.size() < iWidth) value.append(iWidth - value.size(), ' ');
  return value;
}

// Appends big-endian integers to raw blocks.
void Put32(std::vector<uint8_t>& ioBytes, uint32_t iValue) {
  for (int shift = 24; shift >= 0; shift -= 8) ioBytes.push_back(static_cast<uint8_t>(iValue >> shift));
}
// Writes an 8-byte record head (tag, a zero, kind, two-byte size) and then the value. iSize goes
// in as given, unchecked against iValue, which lets the damaged cases announce more bytes than
// they hold. iTag needs at least 4 characters.
void PutRecord(std::vector<uint8_t>& ioBytes, const char* iTag, uint8_t iKind, uint16_t iSize,
               const std::string& iValue, size_t iWords) {
  const size_t at = ioBytes.size();
  ioBytes.insert(ioBytes.end(), iTag, iTag + 4);
  ioBytes.push_back(0);
  ioBytes.push_back(iKind);
  ioBytes.push_back(static_cast<uint8_t>(iSize >> 8));
  ioBytes.push_back(static_cast<uint8_t>(iSize));
  ioBytes.insert(ioBytes.end(), iValue.begin(), iValue.end());
  // Counted from the record's start, this pads with zeros or cuts: "FILE" takes 8 + 4 = 12 bytes,
  // and iWords of 2 brings them to 16.
  ioBytes.resize(at + iWords * 8, 0);
}

// Gives a test one entity whose header can be defined again midway. A ZYLMda keeps the fields it
// has read, so a new one is made after redefining.
class ModelHeader : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    _model = ZYLMOBuildModel();
    _entity = ZYLMOBuildEntity(_model, 40, 0, "header");
  }
  // Defines block 16381 of the entity from raw bytes (padded to words).
  void Define(std::vector<uint8_t> iBytes) {
    // Rounds up to whole 8-byte words, as DataDefine takes its size in words: 12 bytes become 16,
    // and 16 stay 16.
    iBytes.resize((iBytes.size() + 7) / 8 * 8, 0);
    int error = 0;
    ZYLMOWord* words = _entity->DataDefine(ZYLMdaHeaderBlock, static_cast<int>(iBytes.size() / 8), nullptr, error, 0);
    ASSERT_EQ(error, 0);
    if (!iBytes.empty()) std::memcpy(words, iBytes.data(), iBytes.size());
  }
  // A header with one section of type 20 holding the given tags, values
  // blank-padded as the previous generation writes them.
  void DefineModel(const char* iType, const char* iIden, const char* iDsna, const char* iTitle) {
    ZYLMOHeaderBuilder header;
    header.AddSection(20);
    header.AddRecord("TYPE", Padded(iType, 4));
    header.AddRecord("IDEN", Padded(iIden, 8));
    header.AddRecord("DSNA", Padded(iDsna, 44));
    header.AddRecord("TITL", Padded(iTitle, 80));
    ASSERT_EQ(header.Define(_entity), 0);
  }
  // Takes over the array that GetSpecialAttribute allocates and copies it into a string, which
  // relies on its closing zero. The ZYLMda is made per call, so the current header is read.
  std::string Special(const char* iTag) {
    std::unique_ptr<char[]> text(ZYLMda(_entity).GetSpecialAttribute(iTag));
    return text.get();
  }

  ZYLMOModel* _model = nullptr;
  ZYLMOEntity* _entity = nullptr;
};

TEST_F(ModelHeader, FieldsComeFromTheDescribedSection) {
  ZYLMOHeaderBuilder header;
  header.AddSection(15);
  header.AddRecord("TYPE", "OLD ");
  header.AddSection(20);
  header.AddRecord("TYPE", "SPOL");
  header.AddSection(20);
  header.AddRecord("TYPE", "FILE");
  header.AddRecord("TAB ", std::string(30, 'T'));
  header.AddRecord("CONX", "C1");
  header.AddRecord("NONE", "ignored");
  header.AddRecord("IDEN", "FIRST   ");
  header.AddRecord("IDEN", "LAST");
  ASSERT_EQ(header.Define(_entity), 0);

  ZYLMda mda(_entity);
  // Making the object reads nothing; the first GetAttributes does the reading and turns this flag
  // from 0 to 1.
  EXPECT_EQ(mda.AttributesRead(), 0);
  const MDA fields = mda.GetAttributes();
  EXPECT_EQ(mda.AttributesRead(), 1);
  EXPECT_STREQ(fields.type, "FILE") << "the last section of type 20";
  EXPECT_EQ(std::string(fields.table), std::string(18, 'T'));
  EXPECT_STREQ(fields.connection, "C1      ");
  EXPECT_STREQ(fields.iden, "LAST    ") << "a later record replaces an earlier one";
  EXPECT_EQ(std::string(fields.title), std::string(80, ' ')) << "absent: blanks";
  EXPECT_STREQ(fields.coid, "        ");
  EXPECT_STREQ(mda.Fields().type, "FILE");
  const ZYLMda copy(mda);
  EXPECT_STREQ(copy.Fields().table, fields.table);
  EXPECT_EQ(copy.AttributesRead(), 1);

  // Defines the same entity's header anew with no section of type 20. Among sections of type 20
  // the last one counts, but among those of type 15 the first does, hence OLD and not NEW.
  ZYLMOHeaderBuilder fallback;
  fallback.AddSection(15);
  fallback.AddRecord("TYPE", "OLD ");
  fallback.AddSection(15);
  fallback.AddRecord("TYPE", "NEW ");
  ASSERT_EQ(fallback.Define(_entity), 0);
  EXPECT_STREQ(ZYLMda(_entity).GetAttributes().type, "OLD ") << "else the first section of type 15";
}

TEST_F(ModelHeader, SpecialAttributesAreCutAtTheTagWidth) {
  ZYLMOHeaderBuilder header;
  header.AddSection(20);
  header.AddRecord("TYPE", "FILE");
  header.AddRecord("TAB ", std::string(30, 'T'));
  // The value is shorter than its width and another record follows, so a reader copying 80 bytes
  // from here would run into DSNA.
  header.AddRecord("TITL", "AB");
  header.AddRecord("DSNA", "DATASET");
  header.AddRecord("CONX", "X");
  ASSERT_EQ(header.Define(_entity), 0);
  EXPECT_EQ(Special("TAB "), std::string(18, 'T'));
  EXPECT_EQ(Special("TYPE"), "FILE");
  EXPECT_EQ(Special("TITL"), Padded("AB", 80)) << "the value only, not the next record";
  EXPECT_EQ(Special("CONX"), Padded("X", 8)) << "the last record: nothing read past the block";
  EXPECT_EQ(Special("ZZZZ"), std::string(8, ' '));
  EXPECT_EQ(Special("TY"), std::string(8, ' '));
  EXPECT_EQ(Special(nullptr), std::string(8, ' '));
  ZYLMOEntity* bare = ZYLMOBuildEntity(_model, 40, 0, "bare");
  std::unique_ptr<char[]> none(ZYLMda(bare).GetSpecialAttribute("TITL"));
  EXPECT_EQ(std::string(none.get()), std::string(80, ' ')) << "no section: blanks, terminated";
}

struct PathCase {
  const char* _type;
  const char* _iden;
  const char* _dsna;
  const char* _title;
  const char* _path;
};

TEST_F(ModelHeader, PathOfTheModelFile) {
  // Read together, the rows show the conditions: SPOL gives a .session file with IDEN MODSESMO and
  // nothing with OTHER; TEMP gives nothing; DSNA becomes the folder in front of the title. A title
  // starting with a blank leaves the bare folder "PARTS/", without a name or suffix.
  const PathCase cases[] = {
      {"FILE", "", "", "PART1", "PART1.model"},
      {"SPOL", "MODSESMO", "", "PART1", "PART1.session"},
      {"SPOL", "OTHER", "", "PART1", ""},
      {"TEMP", "", "PARTS", "PART1", ""},
      {"FILE", "", "PARTS", "PART1", "PARTS/PART1.model"},
      {"FILE", "", "PARTS", " PART1", "PARTS/"},
      {"FILE", "", "", "", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(std::string(c._type) + "/" + c._dsna + "/" + c._title);
    DefineModel(c._type, c._iden, c._dsna, c._title);
    ZYLMda mda(_entity);
    EXPECT_EQ(mda.GetPath().Std(), c._path);
    EXPECT_EQ(mda.AttributesRead(), 1);
  }
  ZYLMOEntity* bare = ZYLMOBuildEntity(_model, 40, 0, "bare");
  ZYLMda none(bare);
  EXPECT_EQ(none.GetPath().Std(), "");
  EXPECT_EQ(std::string(none.GetAttributes().title), std::string(80, ' '));
}

TEST_F(ModelHeader, PathFoundThroughTheSecondCandidate) {
  char here[4096];
  // The working directory belongs to the whole process, so it is kept here and put back before the
  // result is checked.
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(_folder.c_str()), 0);
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // GetPath looks for it.
  std::ofstream(PathOf("my_part.model")) << "model";
  // No file carries the title as written; lower case with the blank turned into an underscore
  // gives my_part, the file created above.
  DefineModel("FILE", "", "", "My Part");
  const std::string path = ZYLMda(_entity).GetPath().Std();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(path, "my_part.model") << "the lower-case candidate names the file found";
}

TEST_F(ModelHeader, DamagedHeadersReadAsBlank) {
  struct Damage {
    const char* _what;
    std::vector<uint8_t> _bytes;
    const char* _type;
  };
  std::vector<Damage> cases;
  // A count, one entry of type 20 and the header of its section.
  auto header = [](uint32_t iCount, uint32_t iLength, uint32_t iStart) {
    std::vector<uint8_t> b;
    // Six numbers make 24 bytes and the 16 zeros below bring the block to 40, so a record added by
    // the caller starts at byte 40, right after the section's two-word header.
    for (uint32_t v : {iCount, 0u, 20u, iLength, iStart, 0u}) Put32(b, v);
    b.resize(b.size() + 16, 0);
    return b;
  };
  cases.push_back({"a count past the block", header(0x7FFFFFFF, 4, 0), "    "});
  cases.push_back({"a start past the block", header(1, 4, 0x40000000), "    "});
  std::vector<uint8_t> b = header(1, 0xFFFFFFFF, 0);
  PutRecord(b, "TYPE", '1', 4, "FILE", 2);
  cases.push_back({"a length past the block: cut at its end", b, "FILE"});
  b = header(1, 8, 0);
  PutRecord(b, "TITL", '2', 8, "\xFF\xFF\xFF\xFD", 2);  // t = -3: a length below one word
  // A well-formed record after the bad one: blanks in the result show that the walk ended, since
  // stepping on would have found FILE here.
  PutRecord(b, "TYPE", '1', 4, "FILE", 2);
  cases.push_back({"a record shorter than a word ends the walk", b, "    "});
  b = header(1, 4, 0);
  // Announces 65535 bytes with 8 left in the block: "FI" and six zeros, the first of which ends
  // the string.
  PutRecord(b, "TYPE", '1', 0xFFFF, "FI", 2);
  cases.push_back({"a value size past the block: the block's bytes only", b, "FI"});
  // Three words cover the section's two-word header and the record's head, leaving no word for the
  // count that kind '2' needs.
  b = header(1, 3, 0);
  PutRecord(b, "TYPE", '2', 1, "", 1);  // t cannot be read
  cases.push_back({"a kind whose count lies past the section", b, "    "});
  b.assign(8, 0);
  b[3] = 1;
  cases.push_back({"a block of one word", b, "    "});
  for (const Damage& d : cases) {
    SCOPED_TRACE(d._what);
    Define(d._bytes);
    ZYLMda mda(_entity);
    EXPECT_STREQ(mda.GetAttributes().type, d._type);
    EXPECT_EQ(std::string(Special("TITL")), std::string(80, ' '));
    EXPECT_EQ(mda.GetPath().Std(), "");
  }
}

TEST_F(ModelHeader, PositionFillsNoMoreThanTheArrayHolds) {
  ZYLMOEntity* element = ZYLMOBuildEntity(_model, 40, 0, "element");
  const double first[3] = {1, 2, 3};
  double second[12];
  for (int i = 0; i < 12; ++i) second[i] = 10 + i;
  ASSERT_NE(ZYLMOBuildPosition(element, first, 3), nullptr);
  ASSERT_NE(ZYLMOBuildEntity(element, 40, 2, "not a position"), nullptr);
  ASSERT_NE(ZYLMOBuildPosition(element, second, 12), nullptr);
  ZYLMda mda(element);
  // A heap array of exactly 4 doubles, so that a memory checker can report a fifth value written.
  auto values = std::make_unique<double[]>(4);
  EXPECT_EQ(mda.GetPosition(values.get(), 4), 4) << "the last position element, cut at the capacity";
  EXPECT_EQ(values[0], 10);
  EXPECT_EQ(values[3], 13);
  EXPECT_EQ(mda.GetPosition(nullptr, 0), 0);
  EXPECT_EQ(mda.GetPosition(nullptr, 3), 0);
  EXPECT_EQ(ZYLMda(_entity).GetPosition(values.get(), 4), 0) << "no position element";
}

// The navigation tree of a model's elements.
class ModelNavigation : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    ZYLObject::DefType(ZYLMODittoType, "ZYLElement");
    ZYLObject::DefType(ZYLMOMasterType, "ZYLElement");
  }
  // Gives the children's identificators in order. "?" stands for a null list or one without
  // exactly one entry, so a bad child shows in the comparison and does not stop the walk. These
  // lists count from 1.
  static std::vector<std::string> Names(ZYLListValZYLBaseUnknown_var* iChildren) {
    std::vector<std::string> names;
    for (const ZYLBaseUnknown_var& child : *iChildren) {
      std::unique_ptr<ZYLListValZYLUnicodeString> ids(ZYLINavigateModel_var(child)->GetIdentificators());
      names.push_back(ids && ids->Size() == 1 ? (*ids)[1].Std() : "?");
    }
    return names;
  }
};

TEST_F(ModelNavigation, ChildrenAreTheNamedMembers) {
  ZYLMOPlug* root = NewRoot();
  ZYLMOEntity* entity = root->GetEntity();
  ZYLMOEntity* bolt = ZYLMOBuildEntity(entity, 40, 0, "BOLT");
  ZYLMOBuildEntity(entity, 40, 0, nullptr);
  ZYLMOBuildEntity(entity, 28, 1, "DITTO", ZYLMODittoType, "ZYLElement");
  ZYLMOBuildEntity(entity, 1000, 1, "MASTER", ZYLMOMasterType, "ZYLElement");
  // A grandchild of the root: it must not be listed with the root's children, nor under BOLT,
  // which is not a container.
  ZYLMOBuildEntity(bolt, 40, 0, "NUT");

  ZYLINavigateModel_var navigate(root);
  ASSERT_TRUE(!!navigate);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate->GetChildren());
  EXPECT_EQ(Names(children.get()), (std::vector<std::string>{"BOLT", "DITTO", "MASTER"}));
  std::unique_ptr<ZYLListValZYLUnicodeString> rootIds(navigate->GetIdentificators());
  ASSERT_NE(rootIds, nullptr);
  // The list is empty but not null; null is the answer for an element that has lost its entity,
  // checked at the end.
  EXPECT_EQ(rootIds->Size(), 0) << "a container without name";
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> leaves(ZYLINavigateModel_var((*children)[1])->GetChildren());
  EXPECT_EQ(leaves->Size(), 0) << "an element that is no container";

  ZYLBaseUnknown* dittoImpl = (*children)[2]->GetImpl(0);
  EXPECT_NE(dynamic_cast<ZYLNavigateDittoModel*>(ZYLINavigateModel_var(dittoImpl)->GetImpl(1)), nullptr);
  ZYLINavigateObject_var master((*children)[3].Get());
  ASSERT_TRUE(!!master) << "a master model element is a navigation object";
  std::unique_ptr<ZYLListValZYLUnicodeString> masterIds(master->GetIdentificators());
  ASSERT_EQ(masterIds->Size(), 1);
  EXPECT_EQ((*masterIds)[1].Std(), "MASTER");

  // An element whose entity went away has no identificators.
  ZYLINavigateModel_var boltNavigate((*children)[1]);
  ZYLMOPlug* boltPlug = bolt->GetPlug();
  // Null detaches the plug from its entity. boltNavigate was taken before that, so the same
  // interface is asked once the entity is gone.
  boltPlug->Synchronise(nullptr);
  EXPECT_EQ(boltNavigate->GetIdentificators(), nullptr);
  boltPlug->ReleaseEntityReference();
}

// The compound container's lookup of applicative containers.
class CompoundLookup : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    // ActivePartialLoad is global to the process, so its value is kept here and restored in
    // TearDown, also when an assertion ends a test early.
    _savedPartial = ActivePartialLoad;
  }
  void TearDown() override {
    ActivePartialLoad = _savedPartial;
    ZYLMOExtTest::TearDown();
  }
  // A saved document root {compound {sketches ("sketch" stream), other}},
  // loaded again into a fresh document whose compound container is answered.
  ZYLBaseUnknown_var SavedAndLoaded(const std::string& iName) {
    const std::string path = PathOf(iName + ".TestMODoc");
    ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
    ZYLMOPlug* root = NewRoot();
    document->AddContainerToDocument(root);
    ZYLMOPlug* compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLMOPlug* sketches = NewChild(compound);
    StreamOf(sketches)->_text = "sketch";
    NewChild(compound);
    if (SaveDoc(path.c_str(), document) != 0) return ZYLBaseUnknown_var();
    // Drops the models in memory, so that what is loaded next comes from the file. root, compound
    // and sketches are not to be used from here on.
    ZYLMOModel::DeleteAll();
    ZYLDocument* fresh = ZYLDocument::Create("TestMODoc", "");
    if (LoadDoc(path.c_str(), fresh) != 0) return ZYLBaseUnknown_var();
    ZYLBaseUnknown_var loaded = fresh->GetCompoundContainer();
    ZYLMembersHolder members(ZYLIContainer_var(loaded)->ListMembers("ZYLIContainer"));
    if (!members || members->length() != 2) return ZYLBaseUnknown_var();
    // User identifiers are given after loading and rely on the members keeping their order of
    // creation: index 0 is the one with the stream. This sequence counts from 0, unlike the lists
    // of the navigation tests.
    ZYLIUserId_var((*members)[0])->SetUserId("Sketches");
    ZYLIUserId_var((*members)[1])->SetUserId("Other");
    return loaded;
  }
  int32_t _savedPartial = 1;
};

TEST_F(CompoundLookup, MemberOfTheUserIdIsLoadedAndAnswered) {
  for (int32_t partial : {0, 1}) {
    SCOPED_TRACE(partial);
    ActivePartialLoad = partial;
    ZYLBaseUnknown_var compound = SavedAndLoaded("partial" + std::to_string(partial));
    ASSERT_TRUE(!!compound);
    ZYLICompoundContainer_var lookup(compound);
    ASSERT_TRUE(!!lookup);
    ZYLBaseUnknown_var sketches = lookup->GetApplicativeContainer("Sketches");
    ASSERT_TRUE(!!sketches);
    EXPECT_EQ(StreamOf(sketches)->_text, "sketch") << "loaded before it is answered";
    // IsLoaded answers 0 for a loaded object, as a status code and not as a truth value.
    EXPECT_EQ(ZYLIPersistStorage_var(sketches)->IsLoaded(), 0);
    EXPECT_FALSE(!!lookup->GetApplicativeContainer("Nobody"));
  }
}

TEST_F(CompoundLookup, MemberThatDoesNotLoadIsNotAnswered) {
  ActivePartialLoad = 1;
  ZYLBaseUnknown_var compound = SavedAndLoaded("unloadable");
  ASSERT_TRUE(!!compound);
  // Set after SavedAndLoaded so that the first load succeeds and the failure falls on the lookup's
  // own load. The member is static, hence the reset below, which a failed EXPECT does not skip.
  TestStreamCont::_unstreamAnswer = E_FAIL;
  EXPECT_FALSE(!!ZYLICompoundContainer_var(compound)->GetApplicativeContainer("Sketches"));
  TestStreamCont::_unstreamAnswer = 0;
}

}  // namespace
