// The persistence plug-in: its records in each layout, read back through the
// plug, the conversions around them, the refusals of damaged input, and the
// plug's own process-wide state.
#include "ZYLDocPathServices.h"
#include "ZYLFileServices.h"
#include "ZYLLGXCSTableDefinition.h"
#include "ZYLLGXFile.h"
#include "ZYLLegacyCommons.h"
#include "ZYLMOContainer.h"
#include "ZYLMODataInterfaces.h"
#include "ZYLMOEnable.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMOPrjEntity.h"
#include "ZYLMORecords.h"
#include "ZYLMORoutines.h"
#include "ZYLMOScrambler.h"
#include "ZYLMetaClass.h"
#include "ZYLOpenStorages.h"
#include "ZYLSession.h"
#include "ZYLSettingRepository.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"
#include "ZYLTestScratch.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Fakes of the three plug interfaces, on the root containers of late type
// "TestPersistRoot" (all three) and "TestPersistBare" (the converter only).
struct TestPersistLog {
  // The plug creates and calls the fakes through their late type, so tests can't reach the
  // objects. They set answers and read calls here instead, and SetUp resets the whole log before
  // each test.
  int unitCalls = 0;
  // Returned by ConvertDataFormat. With 0 a read goes through; with 1 it fails with
  // ZYLMOErrConversion.
  int unitAnswer = 0;
  int convertCalls = 0;
  HRESULT convertAnswer = S_OK;
  // Both conversion methods write these three, so they show the latest call of either kind. The
  // two counters tell which kind ran.
  int lastCodePage = 0, lastReal = 0, lastInt = 0;
  int errMsgs = 0;
  double lastUnit = 0;
};
TestPersistLog gTestPersistLog;

class TestPersistRoot : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int ConvertDataFormat(int c, int r, int i) {
    ++gTestPersistLog.unitCalls;
    gTestPersistLog.lastCodePage = c;
    gTestPersistLog.lastReal = r;
    gTestPersistLog.lastInt = i;
    return gTestPersistLog.unitAnswer;
  }
  int SetStorageUnit(double u) {
    gTestPersistLog.lastUnit = u;
    return 0;
  }
  HRESULT ConvertData(int c, int r, int i) {
    ++gTestPersistLog.convertCalls;
    gTestPersistLog.lastCodePage = c;
    gTestPersistLog.lastReal = r;
    gTestPersistLog.lastInt = i;
    return gTestPersistLog.convertAnswer;
  }
  void ErrMsg(int, int, const char*) { ++gTestPersistLog.errMsgs; }
};
ZYLImplementClass(TestPersistRoot, ZYLBaseUnknown, ZYLDataExtension, "TestPersistRoot", "LegacyPersistenceTests");
ZYLBindInterface(ZYLIUnitData, TestPersistRoot);
ZYLBindInterface(ZYLINGXToLGXConvertData, TestPersistRoot);
ZYLBindInterface(ZYLMOErrMsg, TestPersistRoot);

// The methods are inherited in C++, but what the plug can ask for depends on the interfaces bound
// below. Binding ZYLIUnitData here would defeat the test of a converted write without unit data.
class TestPersistBare : public TestPersistRoot {
  ZYLDeclareClass;
};
ZYLImplementClass(TestPersistBare, ZYLBaseUnknown, ZYLDataExtension, "TestPersistBare", "LegacyPersistenceTests");
ZYLBindInterface(ZYLINGXToLGXConvertData, TestPersistBare);

namespace {

constexpr int kCurrentGeneration = ZYLMOCurrentGenerationType;
// A root of this type is written without conversion, so its records can be compared directly with
// the model's areas. A current-generation root is converted for the write and brought back
// afterwards.
constexpr int kOlderGeneration = 3;
constexpr int kContainerSecondary = 46;

// The vectors are copies, so an image taken before a write or a read can still be compared once
// the model has changed.
struct Image {
  std::vector<uint8_t> block;  // the GES block
  std::vector<ZYLMOWord> index, data;
};

// The sizes in ib[0] and db[0] are one above the word count: 101 means 100 words to copy. An empty
// area gives an empty vector.
Image ImageOf(ZYLMOModel* iModel) {
  int ib[3], db[3];
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  EXPECT_EQ(iModel->MemoryBoundary(ib, db, ges, index, data), 0);
  return Image{std::vector<uint8_t>(ges + ZYLMOGesBlockOffset, ges + ZYLMOGesBlockOffset + ZYLMOGesBlockBytes),
               std::vector<ZYLMOWord>(index, index + ib[0] - 1), std::vector<ZYLMOWord>(data, data + db[0] - 1)};
}

// A file that can't be opened gives an empty vector rather than a failure.
std::vector<uint8_t> FileBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read at once. Earlier contents are replaced.
void WriteBytes(const std::string& iPath, const std::vector<uint8_t>& iBytes) {
  std::ofstream(iPath, std::ios::binary).write(reinterpret_cast<const char*>(iBytes.data()),
                                               static_cast<std::streamsize>(iBytes.size()));
}
// Each shifted byte is widened to uint32_t first. As a plain int, a byte of 0x80 or more shifted
// by 24 would run into the sign bit.
uint32_t Big32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t Little32(const uint8_t* p) { return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]; }

class Persistence : public ::testing::Test {
 protected:
  void SetUp() override {
    gTestPersistLog = TestPersistLog{};
    // The pointer is saved before GetDataPlug can set it, and TearDown puts it back, because one
    // test clears it.
    _former = ZYLMODataPlug::_DataPlugIn;
    _plug = GetDataPlug();
    // Settings are process-wide. Resetting them before and after keeps a code page or project path
    // written by one test out of the next.
    ZYLSettingRepository::ResetRepositories();
  }
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLSettingRepository::ResetRepositories();
    ZYLMODataPlug::_DataPlugIn = _former;
  }
  // A model whose root container has the given type and iMembers elements
  // below it, each with a block of iWords words.
  static ZYLMOModel* NewModel(int iRootType, int iMembers, int iWords, const char* iLateType = "TestPersistRoot") {
    int error = 0;
    ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, iLateType, 0, nullptr, iRootType,
                                               kContainerSecondary, nullptr);
    EXPECT_NE(root, nullptr);
    ZYLMOModel* model = root->IsOfModel();
    for (int m = 0; m < iMembers; ++m) {
      ZYLMOEntity* e = model->AddEntity(root, 40, 0, "ZYLElement", "ZYLElement", error);
      std::vector<ZYLMOWord> words(static_cast<size_t>(iWords));
      // The value tells which member and word it came from: word 5 of member 2 is 2005. Beyond
      // 1000 words per member the values of neighbours overlap.
      for (int w = 0; w < iWords; ++w) words[static_cast<size_t>(w)] = static_cast<ZYLMOWord>(m * 1000 + w);
      // With no words the element is left without a block, instead of being given one of length
      // zero.
      if (iWords) e->DataDefine(1, iWords, words.data(), error, 0);
    }
    return model;
  }
  // A compound file with the document storage "ZYLMO1", for the document
  // streams reached through a storage list.
  std::string NewDocumentFile(const std::string& iName) {
    const std::string path = _folder / iName;
    ZYLStorage* root = nullptr;
    EXPECT_EQ(ZYLStorage::OpenRootStg(path.c_str(), 2, root), S_OK);
    ZYLStorage* document = nullptr;
    EXPECT_EQ(root->OpenStorage("ZYLMO1", 2, document), S_OK);
    // The inner storage is closed first, then the root is committed and closed, so the file is
    // complete on disk before the plug opens it by name.
    document->Close(0);
    EXPECT_EQ(root->Commit(), S_OK);
    root->Close(0);
    return path;
  }

  ZYLMODataPlug* _plug = nullptr;
  ZYLMODataPlug* _former = nullptr;
  ScratchFolder _folder;
};

// An open root storage registered under a number, for "ISTO:" names.
struct RegisteredStorage {
  ZYLStorage* root = nullptr;
  uint32_t number = 0;
  explicit RegisteredStorage(const std::string& iPath) {
    EXPECT_EQ(ZYLStorage::OpenRootStg(iPath.c_str(), 2, root), S_OK);
    number = ZYLRegisterOpenStorage(root);
  }
  ~RegisteredStorage() {
    // The number is withdrawn before the storage is closed, so it can't lead to a closed one.
    ZYLWithdrawOpenStorage(number);
    if (root) root->Close(0);
  }
  // The number is written in hexadecimal, as ZYLMOInStorageNumber reads it: 26 gives
  // "ISTO:1a/x.model".
  std::string Name(const char* iSuffix = "/x.model") const {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", number);
    return std::string("ISTO:") + hex + iSuffix;
  }
};

// The lengths cover an empty buffer, a single byte and a long run. The first byte is compared with
// the seed for the single byte alone.
TEST(Scrambler, RoundTripsAndChains) {
  for (unsigned int length : {0u, 1u, 1000u}) {
    std::vector<unsigned char> plain(length);
    for (unsigned int i = 0; i < length; ++i) plain[i] = static_cast<unsigned char>(i * 7 + 3);
    std::vector<unsigned char> buffer = plain;
    cript(buffer.data(), length);
    if (length == 1) {
      EXPECT_EQ(buffer[0], plain[0] ^ ZYLMOScramblerSeed);
    }
    if (length > 1) {
      // The second byte is combined with the plain first byte, not the scrambled one: 10 ^ 3 gives
      // 9.
      EXPECT_EQ(buffer[1], plain[1] ^ plain[0]);
    }
    dcrypt(buffer.data(), length);
    EXPECT_EQ(buffer, plain) << length;
  }
  // A null buffer must be left alone even when the length says otherwise; touching it would crash
  // the test.
  cript(nullptr, 10);
  dcrypt(nullptr, 10);
}

TEST_F(Persistence, OnePlugPerProcessWithSwitchesAndCommons) {
  {
    ScopedEnv basics("ZYLMODataBasicsDEBUG", nullptr);
    ScopedEnv type("ZYLMODataFormatTYPE", "abc");
    // SetUp has already obtained the plug, so a further call must return that same object and not
    // a second one.
    EXPECT_EQ(GetDataPlug(), _plug);
    EXPECT_EQ(ZYLMODataPlug::_DataPlugIn, _plug);
    EXPECT_EQ(ZYLMODataPlug::ZYLMODataBasicsDEBUG, 99999);
    EXPECT_EQ(ZYLMODataPlug::ZYLMODataFormatTYPE, 0);
  }
  // The same place is held twice: entry 3 in bytes, entry 0 divided by 8.
  EXPECT_EQ(decalv[3], ZYLEnsorSheetOffset);
  EXPECT_EQ(decalv[0], ZYLEnsorSheetOffset >> 3);
  // The texts are fixed eight-character fields, blank-filled and without a terminator, so memcmp
  // is used and not a string comparison.
  EXPECT_EQ(std::memcmp(ensor + ZYLEnsorSheetOffset, "VE-14-97", 8), 0);
  EXPECT_EQ(std::memcmp(ensor + ZYLEnsorSheetOffset + 24, "SHEET   ", 8), 0);
  int32_t last = 0;
  std::memcpy(&last, gmacer + 232, sizeof last);
  EXPECT_EQ(last, -1);
  EXPECT_NE(ZYLSession::GetPtrSession(), nullptr);
}

// Every layout x root type x size: what is read back has the areas and the
// GES block that were written, and the data-format conversion saw the
// layout's format triple.
TEST_F(Persistence, LayoutsRoundTrip) {
  const std::string documentFile = NewDocumentFile("doc.ZYLPart");
  // One storage serves all rounds of the "in storage" layout, so each write there replaces what
  // the round before left.
  RegisteredStorage inStorage(_folder / "host.stg");
  const struct {
    const char* label;
    std::string name;
    int readInt;  // integer format the file layouts report
  } layouts[] = {
      {"document", documentFile, 2},
      {"model file", _folder / "part.model", 1},
      {"model file, capitals", _folder / "PART.MODEL", 1},
      {"in storage", inStorage.Name(), 2},
  };
  for (const auto& layout : layouts) {
    for (int rootType : {kCurrentGeneration, kOlderGeneration}) {
      // The size is both the number of elements and the words in each: 0 leaves the root alone,
      // and 100 makes 100 blocks of 100 words.
      for (int size : {0, 1, 100}) {
        SCOPED_TRACE(std::string(layout.label) + " type " + std::to_string(rootType) + " size " + std::to_string(size));
        ZYLMOModel* model = NewModel(rootType, size, size);
        const Image before = ImageOf(model);
        // Starting from -1 shows that a successful write sets the error to 0 itself.
        int error = -1;
        ASSERT_EQ(_plug->ZYLMOModelWrite(model, layout.name.c_str(), 60, 2, 2, error, 0), 0) << error;
        EXPECT_EQ(error, 0);
        EXPECT_EQ(model->GetConversionMode(), 0);
        EXPECT_EQ(ImageOf(model).block, before.block) << "the header is given back after the write";
        // Clearing the log here drops the calls made by the write, so the single unit call
        // expected below belongs to the read.
        gTestPersistLog = TestPersistLog{};
        ZYLMOModel* read = nullptr;
        ASSERT_EQ(_plug->ZYLMOModelRead(layout.name.c_str(), read, error, 0), 0) << error;
        ASSERT_NE(read, nullptr);
        const Image after = ImageOf(read);
        EXPECT_EQ(after.block, before.block);
        EXPECT_EQ(after.index, before.index);
        EXPECT_EQ(after.data, before.data);
        EXPECT_EQ(read->EntityCount(), model->EntityCount());
        EXPECT_EQ(gTestPersistLog.unitCalls, 1);
        const bool document = std::string(layout.label) == "document";
        // A document reports the integer format it was written with: 1 for a converted
        // current-generation model, 2 for an older one, as passed to the write. The other layouts
        // report a fixed format for both root types.
        const int expectedInt = document ? (rootType == kCurrentGeneration ? 1 : 2) : layout.readInt;
        EXPECT_EQ(gTestPersistLog.lastInt, expectedInt);
        // This has to wait until the comparisons are done, since it deletes the written model
        // together with the one read.
        ZYLMOModel::DeleteAll();
      }
    }
  }
}

// The code page of a converted write comes from the setting and not from the 120 passed in.
// Setting 3 selects 2, while 18 and -5 fall back to 60 just as an unset one does.
TEST_F(Persistence, ConvertedWriteCarriesCodePageAndFormats) {
  const std::string name = NewDocumentFile("conv.ZYLPart");
  const struct {
    int setting;  // -1: unset
    int codePage;
  } cases[] = {{-1, 60}, {3, 2}, {18, 60}, {-5, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    ZYLSettingRepository::ResetRepositories();
    // The repository is reset for each case, so with -1 nothing is written and the setting is
    // really absent.
    if (c.setting != -1) ZYLSettingRepository::GetRepository("Interoperability")->WriteSetting("Code_page_Dest", &c.setting);
    ZYLMOModel* model = NewModel(kCurrentGeneration, 2, 3);
    int error = 0;
    ASSERT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 120, 2, 2, error, 0), 0) << error;
    EXPECT_EQ(ZYLLGXLastConvertedCodePage(), c.codePage);
    // The real format follows from the code page through this table, whereas the integer format is
    // 1 in every case.
    const int format = ZYLLGXCSTableDefinition::GetBaseFromNum(c.codePage);
    // The model is brought back with the converted code page and format 1.
    EXPECT_EQ(gTestPersistLog.lastCodePage, c.codePage);
    EXPECT_EQ(gTestPersistLog.lastReal, format);
    EXPECT_EQ(gTestPersistLog.lastInt, 1);
    ZYLMOModel* read = nullptr;
    ASSERT_EQ(_plug->ZYLMOModelRead(name.c_str(), read, error, 0), 0) << error;
    EXPECT_EQ(gTestPersistLog.lastCodePage, c.codePage) << "the Format record holds the converted code page";
    EXPECT_EQ(gTestPersistLog.lastInt, 1);
    ZYLMOModel::DeleteAll();
  }
}

// The file is read back record by record with the low-level calls, so an error shared by the
// plug's writer and reader would still show. The older root type keeps conversion out of the
// bytes.
TEST_F(Persistence, ModelFileGoldenBytes) {
  ZYLMOModel* model = NewModel(kOlderGeneration, 3, 2);
  const Image image = ImageOf(model);
  const std::string name = _folder / "gold.model";
  int error = 0;
  ASSERT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, 0), 0);
  ZYLLGXFile* file = nullptr;
  char header[ZYLLGXHeaderBytes] = {};
  int real = 0, codePage = 0;
  ASSERT_EQ(ZYLLGXOpen(name.c_str(), "SHR", file, header, real, codePage), 0);
  EXPECT_STREQ(header, "ZYLMO");
  EXPECT_EQ(codePage, 60);
  EXPECT_EQ(real, 2);
  uint8_t length[4];
  ASSERT_EQ(ZYLLGXRead(file, length, 4), 0);
  EXPECT_EQ(Little32(length), 1568u);
  std::vector<uint8_t> ges(1568);
  ASSERT_EQ(ZYLLGXRead(file, ges.data(), 1568), 0);
  // Both counts include one extra word, the end marker. An area of 100 words gives 101 here and a
  // record of 808 bytes.
  const uint32_t data0 = static_cast<uint32_t>(image.data.size() + 1);
  const uint32_t index0 = static_cast<uint32_t>(image.index.size() + 1);
  const struct {
    int at;
    uint32_t value;
  } fields[] = {{0, 1568}, {28, 1568}, {32, 0}, {36, 0}, {40, data0}, {44, index0}, {48, 1},
                {52, 1},   {56, data0}, {60, index0}, {64, 1},  {68, 1},  {72, 0}};
  // The fields inside the GES are stored high byte first, although the length records around it
  // are low byte first.
  for (const auto& f : fields) EXPECT_EQ(Big32(ges.data() + f.at), f.value) << "offset " << f.at;
  ASSERT_EQ(ZYLLGXRead(file, length, 4), 0);
  EXPECT_EQ(Little32(length), data0 * 8);
  std::vector<uint8_t> data(data0 * 8);
  ASSERT_EQ(ZYLLGXRead(file, data.data(), static_cast<long>(data.size())), 0);
  // The comparison stops at the model's own words; the marker word behind them is checked in the
  // next test.
  EXPECT_EQ(std::memcmp(data.data(), image.data.data(), image.data.size() * 8), 0);
  ASSERT_EQ(ZYLLGXRead(file, length, 4), 0);
  EXPECT_EQ(Little32(length), index0 * 8);
  int rc = 0;
  ZYLLGXClose(file, rc);
}

// The data and index records of a model file hold the model's packed image
// and the end marker, whether the data area is small, large and of many
// blocks, or read back from a file (its blocks lying in the area read); a
// model read back writes the file it was read from, byte for byte.
TEST_F(Persistence, ModelFileRecordsHoldThePackedImage) {
  const std::string first = _folder / "first.model";
  const std::string again = _folder / "again.model";
  const struct {
    const char* label;
    int members;
    int words;
  } cases[] = {{"empty", 0, 0}, {"small", 3, 2}, {"many blocks", 1500, 10}, {"large blocks", 4, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ZYLMOModel* model = NewModel(kOlderGeneration, c.members, c.words);
    int error = 0;
    ASSERT_EQ(_plug->ZYLMOModelWrite(model, first.c_str(), 60, 2, 2, error, 0), 0) << error;
    ZYLMOModel* read = nullptr;
    ASSERT_EQ(_plug->ZYLMOModelRead(first.c_str(), read, error, 0), 0) << error;
    ASSERT_EQ(_plug->ZYLMOModelWrite(read, again.c_str(), 60, 2, 2, error, 0), 0) << error;
    EXPECT_EQ(FileBytes(again), FileBytes(first));
    for (ZYLMOModel* written : {model, read}) {
      const Image image = ImageOf(written);
      ZYLLGXFile* file = nullptr;
      char header[ZYLLGXHeaderBytes] = {};
      int real = 0, codePage = 0;
      ASSERT_EQ(ZYLLGXOpen((written == model ? first : again).c_str(), "SHR", file, header, real, codePage), 0);
      uint8_t length[4];
      std::vector<uint8_t> ges(1568);
      ASSERT_EQ(ZYLLGXRead(file, length, 4), 0);
      ASSERT_EQ(ZYLLGXRead(file, ges.data(), 1568), 0);
      // Data comes before index in the file, so this order must match the order of writing.
      for (const std::vector<ZYLMOWord>* area : {&image.data, &image.index}) {
        ASSERT_EQ(ZYLLGXRead(file, length, 4), 0);
        const size_t bytes = area->size() * 8;
        // This is an assertion because the read below takes exactly that many bytes and needs the
        // length to be right.
        ASSERT_EQ(Little32(length), bytes + 8);
        std::vector<uint8_t> record(bytes + 8);
        ASSERT_EQ(ZYLLGXRead(file, record.data(), static_cast<long>(record.size())), 0);
        // An empty vector may have a null data pointer, which memcmp must not be given even for
        // zero bytes, so the size is tested first.
        EXPECT_TRUE(bytes == 0 || std::memcmp(record.data(), area->data(), bytes) == 0);
        EXPECT_EQ(std::string(record.end() - 8, record.end()), std::string("ZYLMOEND"));
      }
      int rc = 0;
      ZYLLGXClose(file, rc);
    }
    ZYLMOModel::DeleteAll();
  }
}

// The data and index records of an in-storage stream hold the model's
// packed image and the end marker, for areas of few or many blocks, small
// or large, whose bytes fill several sectors of the storage or not; a model
// read back writes the same stream, byte for byte.
TEST_F(Persistence, InStorageRecordsHoldThePackedImage) {
  RegisteredStorage storage(_folder / "records.stg");
  // The two names differ, but both writes end in the one stream "ZYLMO.model". The bytes of the
  // first must therefore be copied out before the second replaces them.
  const std::string first = storage.Name("/first.model");
  const std::string again = storage.Name("/again.model");
  const struct {
    const char* label;
    int members;
    int words;
  } cases[] = {{"empty", 0, 0},           {"small", 3, 2},           {"many blocks", 1500, 10},
               {"large blocks", 4, 5000}, {"huge blocks", 3, 20000}, {"many sectors", 300, 1000}};
  // Reads in 64 KB pieces until a read fails or gives nothing, so the stream's size needn't be
  // known. If the stream can't be opened the result is empty.
  auto streamBytes = [&] {
    ZYLStream* stream = nullptr;
    EXPECT_EQ(storage.root->OpenStream("ZYLMO.model", 0, stream), S_OK);
    std::vector<uint8_t> bytes;
    if (!stream) return bytes;
    uint8_t piece[65536];
    uint32_t done = 0;
    while (SUCCEEDED(stream->Read(piece, sizeof piece, &done)) && done > 0) bytes.insert(bytes.end(), piece, piece + done);
    stream->Close();
    return bytes;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ZYLMOModel* model = NewModel(kOlderGeneration, c.members, c.words);
    // The image is taken before the write so that it can also show that writing left the model's
    // data as it was.
    const Image image = ImageOf(model);
    int error = 0;
    ASSERT_EQ(_plug->ZYLMOModelWrite(model, first.c_str(), 60, 2, 2, error, 0), 0) << error;
    const std::vector<uint8_t> written = streamBytes();
    // The written model still gives its image (its data area taken as runs
    // by the write is packed again).
    EXPECT_EQ(ImageOf(model).data, image.data);
    ZYLMOModel* read = nullptr;
    ASSERT_EQ(_plug->ZYLMOModelRead(first.c_str(), read, error, 0), 0) << error;
    ASSERT_EQ(_plug->ZYLMOModelWrite(read, again.c_str(), 60, 2, 2, error, 0), 0) << error;
    EXPECT_EQ(streamBytes(), written);
    // The records start after 240 bytes. The GES takes 1680: a heading of 80, then 1568 bytes
    // filled up to 1600, the next multiple of 80.
    size_t at = 240 + 1680;
    for (const std::vector<ZYLMOWord>* area : {&image.data, &image.index}) {
      const size_t bytes = area->size() * 8;
      // Checked first because the lines below index straight into the bytes and would run past a
      // short stream.
      ASSERT_GE(written.size(), at + 80 + bytes + 8);
      EXPECT_EQ(Little32(written.data() + at), bytes + 8);
      EXPECT_TRUE(bytes == 0 || std::memcmp(written.data() + at + 80, area->data(), bytes) == 0);
      EXPECT_EQ(std::string(written.begin() + static_cast<long>(at + 80 + bytes),
                            written.begin() + static_cast<long>(at + 80 + bytes + 8)),
                "ZYLMOEND");
      // Moves past the 80-byte heading and the contents rounded up to whole 80-byte lines. For 48
      // bytes of data plus the marker, 56 becomes 80 and the step is 160.
      at += 80 + (bytes + 8 + 79) / 80 * 80;
    }
    // Nothing may follow the padding of the index record.
    EXPECT_EQ(written.size(), at);
    ZYLMOModel::DeleteAll();
  }
}

TEST_F(Persistence, InStorageGoldenBytes) {
  RegisteredStorage storage(_folder / "gold.stg");
  ZYLMOModel* model = NewModel(kOlderGeneration, 5, 7);
  const Image image = ImageOf(model);
  int error = 0;
  ASSERT_EQ(_plug->ZYLMOModelWrite(model, storage.Name().c_str(), 60, 2, 2, error, 0), 0) << error;
  ZYLStream* stream = nullptr;
  ASSERT_EQ(storage.root->OpenStream("ZYLMO.model", 0, stream), S_OK);
  // The 4096 leave ample room for the 1920 bytes before the data and for the headings, markers and
  // padding of both areas. The stream is then cut to the bytes really read.
  std::vector<uint8_t> bytes(4096 + (image.data.size() + image.index.size()) * 8);
  uint32_t done = 0;
  stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
  stream->Close();
  bytes.resize(done);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 48), "  No commercial product could read that file.  ");
  const uint8_t* ges = bytes.data() + 240;
  EXPECT_EQ(Little32(ges), 1568u);
  EXPECT_STREQ(reinterpret_cast<const char*>(ges + 4), "*** Experimental data /GES+TOLER/ ");
  // The text takes 34 characters from byte 4 and its terminator is byte 38, so 39 is the first
  // byte of the blank filling.
  EXPECT_EQ(ges[39], ' ');
  // The field at 40 of the GES, behind the 80-byte heading, is low byte first here, unlike the
  // same field in a model file.
  EXPECT_EQ(Little32(ges + 80 + 40), image.data.size() + 1);
  const uint8_t* data = bytes.data() + 240 + 1680;
  const uint64_t v = (image.data.size() + 1) * 8;
  EXPECT_EQ(Little32(data), v);
  EXPECT_STREQ(reinterpret_cast<const char*>(data + 4), "*** Experimental data /DATA/      ");
  // Rounds up to a multiple of 80: 88 bytes take 160, and 80 bytes stay 80. The gap is filled with
  // blanks, not zeros.
  const uint64_t padded = (v + 79) / 80 * 80;
  const uint8_t* index = data + 80 + padded;
  EXPECT_EQ(Little32(index), (image.index.size() + 1) * 8);
  for (uint64_t b = v; b < padded; ++b) EXPECT_EQ(data[80 + b], ' ');
}

TEST_F(Persistence, DamagedInputGives286) {
  ZYLMOModel* model = NewModel(kOlderGeneration, 4, 5);
  const std::string name = _folder / "whole.model";
  int error = 0;
  ASSERT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, 0), 0);
  const std::vector<uint8_t> whole = FileBytes(name);
  // A cut anywhere: refused, nothing made.
  const std::string cut = _folder / "cut.model";
  // Tries about a hundred lengths from the empty file upward. The step is at least 1, so the loop
  // moves on even for a tiny file, and the whole file is never among the cuts.
  for (size_t size = 0; size < whole.size(); size += std::max<size_t>(1, whole.size() / 97)) {
    WriteBytes(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
    // The non-null start shows that a refused read clears the pointer itself.
    ZYLMOModel* read = reinterpret_cast<ZYLMOModel*>(1);
    EXPECT_EQ(_plug->ZYLMOModelRead(cut.c_str(), read, error, 0), 1) << size;
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(error, ZYLMOErrStorage) << size;
  }
  // A data length record that is not ld x 8 + 8, and a huge area length.
  const size_t afterGes = 88 + 4 + 4 + 4 + 1568;
  std::vector<uint8_t> bad = whole;
  // Flipping this bit in the lowest byte changes the length by 8, one word, so it still looks
  // plausible and only disagrees with the count in the GES.
  bad[afterGes + 4] ^= 8;
  WriteBytes(cut, bad);
  ZYLMOModel* read = nullptr;
  EXPECT_EQ(_plug->ZYLMOModelRead(cut.c_str(), read, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  // Starting again from the whole file keeps the earlier damage from causing this refusal.
  bad = whole;
  bad[88 + 4 + 4 + 4 + 40] = 0x7F;  // DAT0 high byte
  WriteBytes(cut, bad);
  EXPECT_EQ(_plug->ZYLMOModelRead(cut.c_str(), read, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  // An "ISTO:" number that names no storage; a session name written.
  EXPECT_EQ(_plug->ZYLMOModelRead("ISTO:7fffffff/x.model", read, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, "ISTO:7fffffff/x.model", 60, 2, 2, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, (_folder / "s.session").c_str(), 60, 2, 2, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  // The refusal has to come before the file is created, so nothing may be left on disk.
  EXPECT_FALSE(std::filesystem::exists(_folder / "s.session"));
}

// The write makes a good document first and only its Format stream is then overwritten, so the
// failure must come from the value at its start.
TEST_F(Persistence, BadMagicFailsAtStep107) {
  const std::string name = NewDocumentFile("magic.ZYLPart");
  ZYLMOModel* model = NewModel(kOlderGeneration, 1, 1);
  int error = 0;
  ASSERT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, 0), 0);
  {
    ZYLRawCollPV* list = GetStgListToDocStg(ZYLUnicodeString(name.c_str()), 2);
    ASSERT_EQ(list->Size(), 2);
    ZYLStream* format = nullptr;
    // The list counts from 1: with two entries, the last one is the document storage that holds
    // the stream.
    ASSERT_EQ(static_cast<ZYLStorage*>((*list)[2])->OpenStream("Format", 2, format), S_OK);
    const uint8_t wrong[24] = {1, 2, 3, 4};
    uint32_t done = 0;
    format->Write(wrong, sizeof wrong, &done);
    format->Close();
    // The commit comes before the close; otherwise the changed bytes might not reach the file that
    // the read opens.
    EXPECT_EQ(CommitStorages(list), S_OK);
    CloseStorages(list);
    delete list;
  }
  // Capturing starts after the write, so the text searched is that of the read alone.
  testing::internal::CaptureStdout();
  ZYLMOModel* read = nullptr;
  EXPECT_EQ(_plug->ZYLMOModelRead(name.c_str(), read, error, 0), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(error, ZYLMOErrStorage);
  EXPECT_NE(out.find("**Read Bad magic check value for name="), std::string::npos);
  // The bytes 01 02 03 04 are taken low byte first, which gives 4030201, padded to eight places in
  // the message.
  EXPECT_NE(out.find("(  4030201 <->  1ACF45E )"), std::string::npos) << out;
}

// The root offers the converter but no unit data, so the write is refused. The caller's model must
// survive this: still known by its address, with its GES block unchanged and its conversion mode
// back at 0.
TEST_F(Persistence, ConvertedWriteWithoutUnitDataGives927AndKeepsModel) {
  const std::string name = NewDocumentFile("bare.ZYLPart");
  ZYLMOModel* model = NewModel(kCurrentGeneration, 2, 2, "TestPersistBare");
  const Image before = ImageOf(model);
  int error = 0;
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrConversion);
  EXPECT_EQ(ZYLMOModel::CheckAdress(model), 1);
  EXPECT_EQ(ImageOf(model).block, before.block);
  EXPECT_EQ(model->GetConversionMode(), 0);
}

TEST_F(Persistence, FailedWriteOfConvertedModelRestoresIt) {
  ZYLMOModel* model = NewModel(kCurrentGeneration, 2, 2);
  const Image before = ImageOf(model);
  int error = 0;
  // No storage for the name: the write fails after the model was converted.
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, (_folder / "missing.ZYLPart").c_str(), 60, 2, 2, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
  EXPECT_EQ(ImageOf(model).block, before.block) << "header swapped back";
  EXPECT_EQ(gTestPersistLog.lastInt, 1) << "data format brought back";
  EXPECT_EQ(model->GetConversionMode(), 0);
  // A converter that refuses: 927, nothing written.
  gTestPersistLog.convertAnswer = E_FAIL;
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, (_folder / "x.model").c_str(), 60, 2, 2, error, 0), 1);
  EXPECT_EQ(error, ZYLMOErrConversion);
  EXPECT_FALSE(std::filesystem::exists(_folder / "x.model"));
}

TEST_F(Persistence, ProjectOfModelFilesIsCurrentOnlyDuringTheRead) {
  ZYLMOModel* model = NewModel(kOlderGeneration, 1, 1);
  const std::string name = _folder / "proj.model";
  int error = 0;
  ASSERT_EQ(_plug->ZYLMOModelWrite(model, name.c_str(), 60, 2, 2, error, 0), 0);
  ZYLString path("/projects/a.prj");
  ZYLSettingRepository::GetRepository("Interoperability")->WriteSetting("PROJECT_File_Path", &path);
  // A different project is made current first, so the check can tell a restored project from one
  // that was merely cleared.
  ZYLMOPrjEntity former("/projects/former.prj");
  former.SetCurrent();
  // The second round makes the unit conversion fail inside the read. The former project must be
  // put back on that path too, not only after a success.
  for (int unitAnswer : {0, 1}) {
    gTestPersistLog.unitAnswer = unitAnswer;
    ZYLMOModel* read = nullptr;
    EXPECT_EQ(_plug->ZYLMOModelRead(name.c_str(), read, error, 0), unitAnswer);
    if (unitAnswer) {
      EXPECT_EQ(error, ZYLMOErrConversion);
    }
    EXPECT_EQ(ZYLMOPrjEntity::GetCurrent(), &former) << unitAnswer;
  }
}

TEST_F(Persistence, LibraryNamesAndSynchronise) {
  ZYLMOModel* read = nullptr;
  int error = 0;
  EXPECT_EQ(_plug->ZYLMOModelRead("detail.library", read, error, 1), 1);
  EXPECT_EQ(read, nullptr);
  // Null arguments must be accepted without a crash; there is no result to check.
  _plug->synchronize(nullptr, nullptr);
  // The plug of an entity is made by this plug-in and attached.
  ZYLMOModel* model = NewModel(kOlderGeneration, 0, 0);
  ZYLMOPlug* plug = model->GetRootContainer()->GetPlug();
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(plug->GetEntity(), model->GetRootContainer());
}

// The model library finds this plug-in by name in its library folder: the
// same one plug, and the exported C entries.
TEST_F(Persistence, ModelLibraryLoadsThePlugInByName) {
  Dl_info info{};
  // Asks the loader which library file holds GetDataPlug. Its folder becomes the search path, so
  // the test works wherever it was built.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&GetDataPlug), &info), 0);
  ScopedEnv path("ZYLLibraryPath", std::filesystem::path(info.dli_fname).parent_path().string());
  // With the pointer cleared, LoadZYLMODataPlug can't just hand back the known plug. Finding the
  // library by name must still lead to the same object and set the pointer again.
  ZYLMODataPlug::_DataPlugIn = nullptr;
  EXPECT_EQ(LoadZYLMODataPlug(), _plug);
  EXPECT_EQ(ZYLMODataPlug::_DataPlugIn, _plug);
  // These are looked up by their plain names, so they must stay exported with C linkage.
  for (const char* entry : {"cript", "dcrypt"}) {
    void* address = nullptr;
    EXPECT_EQ(ZYLGetEntryPoint("LegacyPersistence", entry, &address), 0) << entry;
    EXPECT_NE(address, nullptr);
  }
}

// At most eight hexadecimal digits are taken after the prefix, so the ninth in "FFFFFFFF9" is
// ignored, and reading stops at a slash. Missing digits, a wrong first digit or a lower-case
// prefix give 0, which stands for no storage.
TEST_F(Persistence, InStorageNumbers) {
  const struct {
    const char* name;
    uint32_t number;
  } cases[] = {{"ISTO:1a", 0x1a}, {"ISTO:FFFFFFFF9", 0xFFFFFFFF}, {"ISTO:", 0}, {"isto:12", 0}, {"ISTO:g1", 0},
               {"ISTO:00000010/a.model", 0x10}};
  for (const auto& c : cases) EXPECT_EQ(ZYLMOInStorageNumber(c.name), c.number) << c.name;
}

}  // namespace
