// The reserved properties of a feature ("OwnerName", "CreationDate",
// "Identifier") as its property interface shows them: made on first access,
// none made while a document is being saved, a change recorded once for undo,
// and read back from the feature stream into the feature itself (a compact
// feature defines them through its property interface).
#include "CORBAAny.h"
#include "FeatureFixture.h"
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLProperties.h"
#include "ZYLSession.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecTransaction.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A compact feature whose property interface is a plain property table that
// counts the definitions it receives.
class RpCompact : public ZYLEarlySpecAttr {
  ZYLDeclareClass;

 public:
  RpCompact(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer) : ZYLEarlySpecAttr(iName, iContainer) {}
  // Copies through the protected constructor, so a copy keeps the type RpCompact and with it the
  // extension bound to that name.
  ZYLEarlySpecAttr* Copy() override { return new RpCompact(*this); }

 protected:
  RpCompact(const RpCompact& iOther) : ZYLEarlySpecAttr(iOther) {}
};

class RpCompactProperties : public ZYLProperties {
  ZYLDeclareClass;

 public:
  // Notes the name and then passes the call on, so a test can check both which names arrived, in
  // what order, and the values stored.
  void define_property(ZYLUnicodeString iName, CORBAAny iValue) override {
    _defined.push_back(iName.Std());
    ZYLProperties::define_property(iName, iValue);
  }
  std::vector<std::string> _defined;
};

// RpCompact has no constructor without arguments, hence the form of the macro that offers no
// creation by name.
ZYLImplementClassNoCreate(RpCompact, ZYLEarlySpecAttr, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClass(RpCompactProperties, ZYLProperties, ZYLDataExtension, "RpCompact", "FeatureModeler");
ZYLBindInterface(ZYLIProperty, RpCompactProperties);

namespace {

using Bytes = std::vector<uint8_t>;

std::string Text(const CORBAAny& iValue) {
  ZYLUnicodeString text;
  iValue >> text;
  return text.Std();
}

// Starts at -1 so that a value that could not be extracted is not mistaken for 0, which is what a
// CreationDate never set gives.
int32_t Long(const CORBAAny& iValue) {
  int32_t value = -1;
  iValue >> value;
  return value;
}

std::vector<std::string> Names(const _SEQUENCE_PropertyName& iNames) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < iNames.length(); ++i) names.push_back(iNames[i].Std());
  return names;
}

// The order counts: the tests compare whole vectors, so these three must come in this sequence and
// ahead of any ordinary property.
const std::vector<std::string> kReserved = {"OwnerName", "CreationDate", "Identifier"};

// ZYLSpecStreamState raised for the length of a scope, as a document save
// raises it.
class Saving {
 public:
  // Keeps the value found instead of assuming 0, so scopes can be nested and the destructor puts
  // back the state of the outer one.
  Saving() : _kept(ZYLSpecStreamState) { ZYLSpecStreamState = 1; }
  ~Saving() { ZYLSpecStreamState = _kept; }
  Saving(const Saving&) = delete;
  Saving& operator=(const Saving&) = delete;

 private:
  uint8_t _kept;
};

// Writes and reads feature streams in memory, for a whole container or for the property record of
// one object, so the tests can compare bytes without a document.
class ReservedProperties : public FeatureTest {
 protected:
  ReservedProperties() : _startup(StartUp("RpPad")) {}

  ZYLSpecObject* Feature(const char* iName) { return _startup->Instanciate(ZYLUnicodeString(iName)); }
  // The whole container written as a document save writes it.
  Bytes WriteContainer() {
    // Covers the whole of WriteAll, since it is during the writing that no reserved property may
    // be made.
    Saving saving;
    ZYLSpecNewStream writer;
    writer.SetContainer(_container);
    ZYLStreamArea* area = writer.WriteAll();
    EXPECT_EQ(writer.GetErrorCode(), 0);
    // A function that returns a value cannot use ASSERT, so a missing area gives an empty result
    // and the comparison in the caller fails instead.
    if (!area) return Bytes();
    const auto* bytes = static_cast<const uint8_t*>(area->Get());
    // The bytes are copied out before the area is freed on the next line.
    Bytes written(bytes, bytes + area->length());
    ZYLFreeStreamArea(area);
    return written;
  }
  // The property record of one object.
  Bytes WriteProperties(ZYLBaseUnknown* iObject) {
    ZYLSpecNewStream writer;
    writer.SetContainer(_container);
    writer.StartWrite();
    writer.WriteProperties(iObject);
    const ZYLSpecStream& buffer = writer.GetBuffer();
    // The buffer belongs to the local writer, so its content must be copied before the return.
    return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
  }
  // Returns what the reader answers, 1 for a record read. Nothing may remain in the buffer, which
  // catches a reader that stops early and would leave the next record out of step.
  int ReadProperties(const Bytes& iBytes, ZYLBaseUnknown* iObject) {
    ZYLSpecNewStream reader;
    reader.SetContainer(_container);
    reader.SetObjectList(_container->GetInstanceList(0));
    reader.StartRead(iBytes.data(), static_cast<uint32_t>(iBytes.size()));
    const int read = reader.ReadProperties(iObject);
    EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u) << "the record is read to its end";
    return read;
  }

  ZYLSpecObject* _startup;
};

TEST_F(ReservedProperties, ThePropertyInterfaceSeesTheReservedPropertiesFirst) {
  ZYLSpecObject* pad = Feature("Pad");
  pad->SetUserId(ZYLUnicodeString("owner-1"));
  // Must be taken before the first access through the property interface: that access makes the
  // three names, and the growth they cause is what is checked below.
  const int bare = pad->GetSizeInBytes();
  ZYLIProperty_var properties(pad);
  ASSERT_TRUE(properties);
  EXPECT_EQ(Names(properties->get_all_property_names()), kReserved);
  EXPECT_GT(pad->GetSizeInBytes(), bare) << "the names count in the estimate";
  properties->define_property("Color", CORBAAny("red"));
  std::vector<std::string> all = kReserved;
  all.push_back("Color");
  EXPECT_EQ(Names(properties->get_all_property_names()), all);
  // Three reserved names and Color.
  EXPECT_EQ(properties->get_number_of_properties(), 4u);
  EXPECT_EQ(Text(properties->get_property_value("OwnerName")), "owner-1");
  // CreationDate starts at 0, while OwnerName comes from the user id and Identifier from the
  // display name.
  EXPECT_EQ(Long(properties->get_property_value("CreationDate")), 0);
  EXPECT_EQ(Text(properties->get_property_value("Identifier")), pad->GetDisplayName().Std());

  // A reserved name changes the feature's record, never becomes an
  // ordinary property, and cannot be deleted.
  properties->define_property("Identifier", CORBAAny("Renamed"));
  properties->delete_property("OwnerName");
  EXPECT_EQ(Names(properties->get_all_property_names()), all);
  EXPECT_EQ(Text(pad->GetBasicProperty(ZYLUnicodeString("Identifier"))), "Renamed");
  EXPECT_EQ(properties->delete_all_properties(), 1) << "only Color goes";
  EXPECT_EQ(Names(properties->get_all_property_names()), kReserved);

  // The feature adds no name of its own.
  pad->SetBasicProperty(ZYLUnicodeString("Material"), CORBAAny("steel"));
  EXPECT_EQ(pad->GetBasicPropertyNames()->Size(), 3);
}

// Compares a feature never touched with one whose reserved properties were made before the save
// began. The flag stops the making, not the showing of what exists.
TEST_F(ReservedProperties, WhileADocumentIsBeingSavedNoneAreMadeOrShown) {
  ZYLSpecObject* fresh = Feature("Fresh");
  ZYLSpecObject* touched = Feature("Touched");
  ZYLIProperty_var freshProperties(fresh), touchedProperties(touched);
  // Defining any property through the interface also makes the three reserved ones, hence the
  // count of 4 during the save.
  touchedProperties->define_property("Color", CORBAAny("red"));
  {
    Saving saving;
    // A value with the type of an empty CORBAAny means that there is none.
    EXPECT_EQ(fresh->GetBasicProperty(ZYLUnicodeString("OwnerName")).type(), CORBAAny().type());
    EXPECT_EQ(fresh->GetBasicPropertyNames(), nullptr);
    EXPECT_EQ(freshProperties->get_number_of_properties(), 0u);
    EXPECT_EQ(freshProperties->get_all_properties().length(), 0u);
    // The write is dropped without an error; the check after the scope finds 0 and not 5.
    fresh->SetBasicProperty(ZYLUnicodeString("CreationDate"), CORBAAny(int32_t{5}));
    // Made before: shown, to be written.
    EXPECT_EQ(touchedProperties->get_number_of_properties(), 4u);
    EXPECT_EQ(Text(touchedProperties->get_property_value("Identifier")), touched->GetDisplayName().Std());
  }
  // The scope has ended, so this access makes the properties, with their starting values.
  EXPECT_EQ(Long(fresh->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 0) << "nothing was set during the save";
}

// One record per change, through the feature or its property interface;
// undo and redo record nothing more.
TEST_F(ReservedProperties, AReservedPropertySetInATransactionIsOneUndoRecord) {
  // Both ways of setting the same property are run through the same steps, so neither may record
  // twice or skip the log. The lambdas capture nothing, which lets them be stored as plain
  // function pointers.
  const std::vector<std::pair<const char*, void (*)(ZYLSpecObject*, int32_t)>> roads = {
      {"the feature",
       [](ZYLSpecObject* f, int32_t v) { f->SetBasicProperty(ZYLUnicodeString("CreationDate"), CORBAAny(v)); }},
      {"its property interface",
       [](ZYLSpecObject* f, int32_t v) { ZYLIProperty_var(f)->define_property("CreationDate", CORBAAny(v)); }},
  };
  for (const auto& [road, set] : roads) {
    ZYLSpecObject* pad = Feature("Pad");
    const int n = _container->NewTransaction();
    ZYLSpecTransaction* transaction = _container->FindTransaction(n);
    ASSERT_NE(transaction, nullptr);
    // The first access happens inside the transaction on purpose: it makes the three properties,
    // and the next check shows that this leaves no undo record.
    EXPECT_EQ(Long(pad->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 0) << road;
    EXPECT_TRUE(_container->IsEmptyTransaction(n)) << road << ": making the records is no change";
    set(pad, 20261214);
    ASSERT_EQ(transaction->GetRecordCount(), 1) << road;
    // Looks at the class of the record too, so that one record of another kind would not pass.
    EXPECT_NE(dynamic_cast<ZYLSpecDefineProperty*>(transaction->GetRecord(1)), nullptr) << road;
    EXPECT_EQ(Long(pad->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 20261214) << road;

    _container->AbortTransaction(n);
    EXPECT_EQ(Long(pad->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 0) << road;
    _container->RedoTransaction(n);
    EXPECT_EQ(Long(pad->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 20261214) << road;
    // The transaction is still the same object after undo and redo, and replaying the change must
    // not log it again.
    EXPECT_EQ(transaction->GetRecordCount(), 1) << road << ": undo and redo record nothing";
    EXPECT_EQ(pad->GetBasicPropertyNames()->Size(), 3) << road;
  }
}

// Writes the record of one feature and reads it into another. The values must replace those the
// target would make for itself, with no trace in the undo log.
TEST_F(ReservedProperties, AFeatureReadKeepsItsReservedPropertiesWithoutUndo) {
  ZYLSpecObject* pad = Feature("Pad");
  pad->SetUserId(ZYLUnicodeString("owner-1"));
  ZYLIProperty_var properties(pad);
  properties->define_property("CreationDate", CORBAAny(int32_t{1999}));
  properties->define_property("Color", CORBAAny("red"));
  const Bytes bytes = WriteProperties(pad);

  // Not accessed before the read, so its reserved properties do not exist yet. Making them first
  // and then reading could leave six names instead of three.
  ZYLSpecObject* back = Feature("Back");
  // Opened before the read, so anything the read logged would show in it.
  const int n = _container->NewTransaction();
  ASSERT_EQ(ReadProperties(bytes, back), 1);
  EXPECT_TRUE(_container->IsEmptyTransaction(n)) << "reading is no change to undo";
  const ZYLListVal<ZYLUnicodeString>* names = back->GetBasicPropertyNames();
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Size(), 3) << "read once, not made again beside";
  EXPECT_EQ(Long(back->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 1999);
  EXPECT_EQ(Text(back->GetBasicProperty(ZYLUnicodeString("OwnerName"))), "owner-1");
  // The identifier read is that of the first feature and not the display name of "Back".
  EXPECT_EQ(Text(back->GetBasicProperty(ZYLUnicodeString("Identifier"))), pad->GetDisplayName().Std());
  ZYLIProperty_var backProperties(back);
  std::vector<std::string> all = kReserved;
  all.push_back("Color");
  EXPECT_EQ(Names(backProperties->get_all_property_names()), all);
  EXPECT_EQ(Text(backProperties->get_property_value("Color")), "red");
  // Written again, the same record.
  EXPECT_EQ(WriteProperties(back), bytes);
  // A change after reading is recorded.
  backProperties->define_property("CreationDate", CORBAAny(int32_t{2000}));
  // The same transaction was empty after the read, so the silence held for the reading only and
  // ordinary changes are logged again.
  EXPECT_FALSE(_container->IsEmptyTransaction(n));
}

// Reading takes another road here: the names go to define_property of the extension, while the
// feature's own store stays untouched.
TEST_F(ReservedProperties, ACompactFeatureDefinesTheReservedNamesThroughItsPropertyInterface) {
  ZYLSpecObject* pad = Feature("Pad");
  ZYLIProperty_var(pad)->define_property("CreationDate", CORBAAny(int32_t{7}));
  const Bytes bytes = WriteProperties(pad);
  auto* compact = new RpCompact(ZYLUnicodeString("Compact"), _container);
  compact->Release();  // the container holds it
  ASSERT_EQ(ReadProperties(bytes, compact), 1);
  // Finds the extension object itself, since its list of received names is not reachable through
  // ZYLIProperty.
  auto* table = dynamic_cast<RpCompactProperties*>(ZYLFindExtension(compact, "RpCompactProperties"));
  ASSERT_NE(table, nullptr);
  // Each name arrives once and in the reserved order.
  EXPECT_EQ(table->_defined, kReserved);
  EXPECT_EQ(Long(table->get_property_value("CreationDate")), 7);
  // The value 7 is in the table of the extension; the feature itself still answers 0.
  EXPECT_EQ(Long(compact->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 0) << "not stored in the feature";
}

// A save makes no property: features never touched write the count 0, the
// same bytes save after save; a feature touched before carries its three.
TEST_F(ReservedProperties, OnlyFeaturesTouchedBeforeASaveWriteTheirReservedProperties) {
  Feature("A");
  ZYLSpecObject* b = Feature("B");
  const Bytes first = WriteContainer();
  // If the first save had made any properties, the second would write them and differ.
  EXPECT_EQ(WriteContainer(), first);
  // Touches B alone, outside any save. All three reserved properties are made for it, though only
  // the date is set.
  ZYLIProperty_var(b)->define_property("CreationDate", CORBAAny(int32_t{42}));
  const Bytes touched = WriteContainer();
  EXPECT_GT(touched.size(), first.size());
  // Runs only when the variable is set: it keeps the stream as a seed file for fuzzing and has no
  // part in the result of the test.
  if (const char* seeds = std::getenv("ZYL_WRITE_FUZZ_SEEDS"))
    std::ofstream(std::string(seeds) + "/reserved-properties", std::ios::binary)
        .write(reinterpret_cast<const char*>(touched.data()), static_cast<std::streamsize>(touched.size()));

  ZYLHandler<ZYLFeatContainer> container(new ZYLFeatContainer, ZYLAdopt);
  ZYLSpecNewStream reader;
  reader.SetContainer(container.Get());
  ZYLStreamArea area;
  area.Put(const_cast<uint8_t*>(touched.data()));
  area.length(static_cast<uint32_t>(touched.size()));
  ASSERT_EQ(reader.ReadAll(&area), 0);
  ZYLSpecObject* backA = nullptr;
  ZYLSpecObject* backB = nullptr;
  // Entries of the instance list can be null, so each is tested before its name is read.
  for (ZYLSpecObject* f : container->GetInstanceList(0)) {
    if (f && f->GetName().Std() == "A") backA = f;
    if (f && f->GetName().Std() == "B") backB = f;
  }
  ASSERT_NE(backA, nullptr);
  ASSERT_NE(backB, nullptr);
  {
    Saving saving;  // shows what was read, makes nothing
    EXPECT_EQ(backA->GetBasicPropertyNames(), nullptr) << "A read a count 0";
    ASSERT_NE(backB->GetBasicPropertyNames(), nullptr);
  }
  // Read after the scope on purpose: leaving the save state must not replace the stored 42 with a
  // fresh 0.
  EXPECT_EQ(Long(backB->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 42);
  EXPECT_EQ(backB->GetBasicPropertyNames()->Size(), 3);
}

// A part document saved to a file and opened again in a fresh session.
class ReservedPropertiesInDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    _folder = std::filesystem::temp_directory_path() / ("rpdoc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override {
    // Closes before the folder is deleted, so no document or session is still using its files. The
    // error code form then keeps a failed deletion from throwing during teardown.
    Close();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  // A session with a part document whose root container holds features
  // (none for a document to be loaded).
  void Open(const char* iSession, bool iEmpty) {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(iSession, session), S_OK);
    _session = iSession;
    _document = ZYLDocument::Create("ZYLPart", "");
    // A document that is about to be loaded gets its root container from the file, so none is made
    // here.
    if (iEmpty) return;
    _root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(_root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
  }
  // Runs twice in the test that reopens a document: once between the sessions and once from
  // TearDown. The check for a current session lets the second call pass when none is left. Models
  // and storage go first, while the session still exists.
  void Close() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(_session.c_str(), 0, 0);
  }
  static ZYLFeatContainer* Features(ZYLBaseUnknown* iPlug) {
    ZYLIFeatPlug_var plug(iPlug);
    // An object without the plug interface gives null, which the callers test before using the
    // container.
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  // Returns the bytes of the file as written, so a test can search them without going through the
  // reader.
  std::string Save(const char* iFile) {
    const std::string path = (_folder / iFile).string();
    ZYLIPersistent_var(_document)->SaveAs(path.c_str(), 0);
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  static size_t Count(const std::string& iBytes, const std::string& iText) {
    size_t count = 0;
    // Goes on one byte after each match, so overlapping matches count too: "aa" is found twice in
    // "aaa".
    for (size_t at = iBytes.find(iText); at != std::string::npos; at = iBytes.find(iText, at + 1)) ++count;
    return count;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  std::string _session;
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
};

// Repeats the check of the stream test on real files: names are counted in the saved bytes, then
// the last file is loaded in a new session.
TEST_F(ReservedPropertiesInDocuments, ASaveWritesThemOnlyForFeaturesTouchedBefore) {
  Open("writing session", false);
  ZYLFeatContainer* container = Features(_root);
  ASSERT_NE(container, nullptr);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("RpHole"), ZYLUnicodeString("RpHole"),
                                                     container);
  hole->Instanciate(ZYLUnicodeString("A"));
  ZYLSpecObject* b = hole->Instanciate(ZYLUnicodeString("B"));
  const std::string first = Save("First.ZYLPart");
  // Proves that the file does hold a feature stream; without it, finding no "OwnerName" would mean
  // nothing.
  ASSERT_NE(first.find("SPEC"), std::string::npos);
  EXPECT_EQ(Count(first, "OwnerName"), 0u);
  // A second save shows what the first left behind: properties made during it would be written
  // now.
  EXPECT_EQ(Count(Save("Second.ZYLPart"), "OwnerName"), 0u) << "the first save made none";
  ZYLIProperty_var(b)->define_property("CreationDate", CORBAAny(int32_t{42}));
  const std::string touched = Save("Touched.ZYLPart");
  // The container holds A, B and the startup, yet the name occurs once, so only the touched
  // feature wrote its record.
  EXPECT_EQ(Count(touched, "OwnerName"), 1u) << "B's only";
  EXPECT_EQ(Count(touched, "CreationDate"), 1u);
  // Ends the first session, so what is found later must come from the file and not from objects
  // still in memory.
  Close();

  Open("reading session", true);
  const std::string path = (_folder / "Touched.ZYLPart").string();
  _document->storageName(path.c_str());
  ZYLIPersistent_var(_document)->Load(path.c_str(), 0);
  ZYLBaseUnknown* root = _document->GetRootContainer("ZYLIFeatPlug");
  ZYLFeatContainer* back = Features(root);
  // The reference received with the root is given back only after the feature container has been
  // fetched through it.
  if (root) root->Release();
  ASSERT_NE(back, nullptr);
  ZYLSpecObject* backA = nullptr;
  ZYLSpecObject* backB = nullptr;
  for (ZYLSpecObject* f : back->GetInstanceList(0)) {
    if (f && f->GetName().Std() == "A") backA = f;
    if (f && f->GetName().Std() == "B") backB = f;
  }
  ASSERT_NE(backA, nullptr);
  ASSERT_NE(backB, nullptr);
  {
    Saving saving;  // shows what was read, makes nothing
    EXPECT_EQ(backA->GetBasicPropertyNames(), nullptr);
    ASSERT_NE(backB->GetBasicPropertyNames(), nullptr);
    EXPECT_EQ(backB->GetBasicPropertyNames()->Size(), 3);
  }
  // Outside the save state again: the value loaded from the file is kept and not made anew as 0.
  EXPECT_EQ(Long(backB->GetBasicProperty(ZYLUnicodeString("CreationDate"))), 42);
}

}  // namespace
