// Library details: a detail file made from a model's areas is imported as a
// new model, or refused with the code of what it holds.
#include "ZYLLGXFile.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOEnable.h"
#include "ZYLMOEntity.h"
#include "ZYLMOLibrary.h"
#include "ZYLMOModel.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The highest byte goes first whatever the host's own order, so 0x01020304 is stored as 01 02 03
// 04. The header numbers and the mini GES use this form.
void PutBig32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
// Lowest byte first, the form of the length records: 24 is stored as 18 00 00 00.
void PutLittle32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The defaults describe a file that imports, so a refusal case changes just the field it is about.
// WriteDetail makes six records, so 99 cuts nothing.
struct DetailFile {
  int objectType = 1;
  // This is the value in the first length record. The mini GES behind it stays 24 bytes long, so
  // 25 makes the two disagree.
  uint32_t gesLength = 24;
  double unit = 25.4;
  bool damageIndex = false;
  size_t cutAfterRecords = 99;  // records written before the file ends
};

// A library file holding the areas of `iModel` (its element 1 the object).
std::string WriteDetail(const std::string& iPath, ZYLMOModel* iModel, const DetailFile& iFile) {
  int ib[3], db[3];
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  iModel->MemoryBoundary(ib, db, ges, index, data);
  // MemoryBoundary reports each area's size as one more than its words, hence the - 1 before the
  // words are taken as bytes.
  std::vector<uint8_t> indexBytes(reinterpret_cast<uint8_t*>(index), reinterpret_cast<uint8_t*>(index + ib[0] - 1));
  std::vector<uint8_t> dataBytes(reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data + db[0] - 1));
  // Inverting one byte keeps every length right, so the import can refuse the file only for what
  // the index holds.
  if (iFile.damageIndex) indexBytes[0] ^= 0xFF;
  char header[ZYLLGXHeaderBytes] = "FAMILY";
  PutBig32(reinterpret_cast<uint8_t*>(header) + 24, static_cast<uint32_t>(iFile.objectType));
  PutBig32(reinterpret_cast<uint8_t*>(header) + 36, 2);
  int real = 2, codePage = 60;
  ZYLLGXFile* file = nullptr;
  EXPECT_EQ(ZYLLGXOpen(iPath.c_str(), "NEW", file, header, real, codePage), 0);
  // The 24 bytes are the index word count at 0, the data word count at 4, the object's element
  // number at 8, zeros at 12 and the unit at 16.
  uint8_t mini[24] = {};
  PutBig32(mini, static_cast<uint32_t>(ib[0] - 1));
  PutBig32(mini + 4, static_cast<uint32_t>(db[0] - 1));
  PutBig32(mini + 8, 1);
  uint64_t bits = 0;
  // The double is copied into an integer so that shifts can lay it out high byte first on any
  // host; 25.4 begins with the bytes 40 39.
  std::memcpy(&bits, &iFile.unit, 8);
  for (int i = 0; i < 8; ++i) mini[16 + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  uint8_t length[4];
  std::vector<std::vector<uint8_t>> records;
  // The buffer is reused for three length records. That works because emplace_back copies its four
  // bytes before the next value is put in.
  PutLittle32(length, iFile.gesLength);
  records.emplace_back(length, length + 4);
  records.emplace_back(mini, mini + 24);
  PutLittle32(length, static_cast<uint32_t>(indexBytes.size()));
  records.emplace_back(length, length + 4);
  records.push_back(indexBytes);
  PutLittle32(length, static_cast<uint32_t>(dataBytes.size()));
  records.emplace_back(length, length + 4);
  records.push_back(dataBytes);
  // The order is GES length, mini GES, index length, index, data length, data. A cut of 0 leaves
  // just the header, and a cut of 3 ends the file after the index length.
  for (size_t r = 0; r < records.size() && r < iFile.cutAfterRecords; ++r)
    ZYLLGXWrite(file, records[r].data(), static_cast<long>(records[r].size()));
  int rc = 0;
  ZYLLGXClose(file, rc);
  return iPath;
}

class LibraryDetail : public ::testing::Test {
 protected:
  void SetUp() override { _plug = GetDataPlug(); }
  // The models made by Source and by the import are released here, so neither has an owner in the
  // tests.
  void TearDown() override { ZYLMOModel::DeleteAll(); }
  // A model whose element 1 has the type, with members of the given types.
  static ZYLMOModel* Source(int iType, std::vector<int> iMembers = {}, bool iWithDescriptor = false) {
    ZYLMOModel* model = ZYLMOBuildModel();
    // The object must be built before its members, since the file written by WriteDetail names
    // element 1 as the detail.
    ZYLMOEntity* object = ZYLMOBuildEntity(model, iType, 0, "detail");
    for (int type : iMembers) ZYLMOBuildEntity(object, type, 0, "member");
    int error = 0;
    const ZYLMOWord context = 0x07000000ull;  // first four bytes 0 0 0 7: 7 high byte first
    object->DataDefine(ZYLMOComponentContext, 1, &context, error, 0);
    if (iWithDescriptor) {
      const ZYLMOWord mark[3] = {1, 2, 3};
      object->DataDefine(ZYLMOComponentDescriptor, 3, mark, error, 0);
    }
    return model;
  }
  int Import(const std::string& iPath, ZYLMOModel*& oModel, int& oError) {
    return _plug->ZYLMOModelRead(iPath.c_str(), oModel, oError, 1);
  }

  ZYLMODataPlug* _plug = nullptr;
  ScratchFolder _folder;
};

// Each case departs from an importable detail in one respect, so the code it gets can be put down
// to that. The element type is checked as well as the file: a symbol or NC tool gives 2, a section
// inside a 3D detail gives 3.
TEST_F(LibraryDetail, RefusalsByCode) {
  const struct {
    const char* label;
    int elementType;
    std::vector<int> members;
    DetailFile file;
    int error;
  } cases[] = {
      {"not a detail, before any record", 40, {}, {.objectType = 2, .cutAfterRecords = 0}, 3},
      {"record 1 of 25", 40, {}, {.gesLength = 25}, ZYLMOErrStorage},
      {"corrupted structure", 40, {}, {.damageIndex = true}, ZYLMOErrConversion},
      {"symbol", ZYLMOTypeSymbol, {}, {}, 2},
      {"NC tool", ZYLMOTypeNCTool, {}, {}, 2},
      {"3D detail holding a section", ZYLMOTypeDetail3D, {40, ZYLMOTypeSection}, {}, 3},
      {"drawing detail without the switch", ZYLMOTypeDrawingDetail, {}, {}, 3},
      {"cut after the mini GES", 40, {}, {.cutAfterRecords = 2}, ZYLMOErrStorage},
      {"cut after the index length", 40, {}, {.cutAfterRecords = 3}, ZYLMOErrStorage},
      {"cut after the index", 40, {}, {.cutAfterRecords = 4}, ZYLMOErrStorage},
      {"cut after the data length", 40, {}, {.cutAfterRecords = 5}, ZYLMOErrStorage},
  };
  // A null value leaves the switch unset, which the drawing detail case needs: with "1" the same
  // type is imported in the next test.
  ScopedEnv noDraw("DETAIL_DRAW_QRV4", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = WriteDetail(_folder / "d.library", Source(c.elementType, c.members), c.file);
    // Starting from a non-null pointer proves that a refused import sets the result to null
    // itself.
    ZYLMOModel* model = reinterpret_cast<ZYLMOModel*>(1);
    int error = 0;
    EXPECT_EQ(Import(path, model, error), 1);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(error, c.error);
    ZYLMOModel::DeleteAll();
  }
}

// A 3D detail without a component 46 is given one on import. One that has it keeps its own, and
// the other types get none.
TEST_F(LibraryDetail, ImportsDetailsWithTheirUnitAndDescriptor) {
  ScopedEnv draw("DETAIL_DRAW_QRV4", "1");
  const struct {
    int type;
    bool withDescriptor;
    bool expectAdded;
  } cases[] = {{ZYLMOTypeDrawingDetail, false, false}, {ZYLMOTypeDetail3D, false, true}, {ZYLMOTypeDetail3D, true, false},
               {40, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.withDescriptor ? " with 46" : ""));
    const std::string path = WriteDetail(_folder / "ok.library", Source(c.type, {40}, c.withDescriptor), DetailFile{});
    ZYLMOModel* model = nullptr;
    int error = 0;
    ASSERT_EQ(Import(path, model, error), 0) << error;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->EntityCount(), 3);
    EXPECT_DOUBLE_EQ(model->GetStorageUnit(), 25.4);
    int ib[3], db[3];
    uint8_t* ges = nullptr;
    ZYLMOWord *index = nullptr, *data = nullptr;
    model->MemoryBoundary(ib, db, ges, index, data);
    int32_t icuesp = 0, context = 0;
    // The GES is a byte area, so its fields are copied out rather than read through a cast
    // pointer.
    std::memcpy(&icuesp, ges + ZYLMOGesIcuesp, 4);
    std::memcpy(&context, ges + ZYLMOGesContextWord, 4);
    EXPECT_EQ(icuesp, 1);
    EXPECT_EQ(context, 7) << "the context word, brought to native order";
    int words = 0;
    const ZYLMOWord* descriptor = model->EntityFromJele(1)->DataAccess(ZYLMOComponentDescriptor, words);
    if (c.expectAdded) {
      ASSERT_EQ(words, 3);
      const auto* bytes = reinterpret_cast<const uint8_t*>(descriptor);
      // These are the first two of the three words. Bytes 16 to 19 are left unchecked, and the
      // float at byte 20 fills the last four of the 24.
      const uint8_t head[16] = {1, 1, 1, 2, 0, 0, 1, 92, 1, 3, 1, 1, 1, 3, 0, 0};
      EXPECT_EQ(std::memcmp(bytes, head, 16), 0);
      float big = 0;
      std::memcpy(&big, bytes + 20, 4);
      EXPECT_EQ(big, 16777216.0f);
    } else if (c.withDescriptor) {
      // An added descriptor also has three words, so the count can't tell the two apart. The first
      // word can: it is the 1 that Source stored.
      ASSERT_EQ(words, 3);
      EXPECT_EQ(descriptor[0], 1u) << "an existing component 46 is kept";
    } else {
      EXPECT_EQ(descriptor, nullptr);
    }
    ZYLMOModel::DeleteAll();
  }
}

}  // namespace
