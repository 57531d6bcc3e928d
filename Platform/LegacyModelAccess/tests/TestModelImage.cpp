// The model image: what MemoryBoundary gives reads back through Recovery to
// the same model; each kind of damage is refused with 286 and leaves a sound,
// empty model.
#include "ZYLMOBuilders.h"
#include "ZYLMOModel.h"
#include "ZYLMOModelImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Image {
  std::vector<uint8_t> ges;
  std::vector<ZYLMOWord> index;
  std::vector<ZYLMOWord> data;
};

Image TakeImage(ZYLMOModel* iModel) {
  int ib[3], db[3];
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  EXPECT_EQ(iModel->MemoryBoundary(ib, db, ges, index, data), 0);
  EXPECT_EQ(ib[1], 1);
  EXPECT_EQ(ib[2], ib[0] - 1);
  return Image{std::vector<uint8_t>(ges, ges + ZYLMOGesBytes), std::vector<ZYLMOWord>(index, index + ib[0] - 1),
               std::vector<ZYLMOWord>(data, data + db[0] - 1)};
}

// A model read back from an image (null when Recovery refuses it, with its
// error in oError).
ZYLMOModel* Recover(const Image& iImage, int& oError, int& oResult) {
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  ZYLMOModel* model = ZYLMOModel::AllocateImage(iImage.ges.data(), static_cast<int>(iImage.index.size()),
                                                static_cast<int>(iImage.data.size()), index, data, oError);
  if (!model) return nullptr;
  if (!iImage.index.empty()) std::memcpy(index, iImage.index.data(), iImage.index.size() * 8);
  if (!iImage.data.empty()) std::memcpy(data, iImage.data.data(), iImage.data.size() * 8);
  oResult = model->Recovery(oError, "image", 1);
  return model;
}

void SetWord(std::vector<ZYLMOWord>& ioArea, size_t iAt, int64_t iValue) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(iValue) >> (8 * i));
  std::memcpy(&ioArea.at(iAt), bytes, 8);
}
int64_t GetWord(const std::vector<ZYLMOWord>& iArea, size_t iAt) {
  uint8_t bytes[8];
  std::memcpy(bytes, &iArea.at(iAt), 8);
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return static_cast<int64_t>(v);
}
void SetGes(Image& ioImage, int iOffset, int32_t iValue) {
  for (int i = 0; i < 4; ++i)
    ioImage.ges[ZYLMOGesDocumentOffset + iOffset + i] = static_cast<uint8_t>(static_cast<uint32_t>(iValue) >> (8 * i));
}
// Word w of index entry e (0: the top entity).
size_t Entry(size_t e, size_t w) { return 1 + e * ZYLMOImageEntryWords + w; }

class ModelImage : public ::testing::Test {
 protected:
  void SetUp() override {
    _model = ZYLMOBuildModel();
    _a = ZYLMOBuildEntity(_model, 0, 30, "A");             // entry 1
    _b = ZYLMOBuildEntity(_a, 130, 0, "B");                // entry 2
    ZYLMOEntity* c = ZYLMOBuildEntity(_model, 40, 0, "C");  // entry 3
    int error = 0;
    const ZYLMOWord words[2] = {0x0102030405060708ull, 0xF0E0D0C0B0A09080ull};
    _b->DataDefine(16380, 2, words, error, 0);
    _b->DataDefine(3, 1, words, error, 0);
    const uint8_t id1[16] = {1};
    const uint8_t id2[16] = {2};
    _a->SetUUID(id1);
    c->SetUUID(id2);
    _image = TakeImage(_model);
  }
  void TearDown() override { ZYLMOModel::DeleteAll(); }

  ZYLMOModel* _model = nullptr;
  ZYLMOEntity* _a = nullptr;
  ZYLMOEntity* _b = nullptr;
  Image _image;
};

TEST_F(ModelImage, ReadsBackTheSameModel) {
  int error = -1, result = -1;
  ZYLMOModel* back = Recover(_image, error, result);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(back->Checker(0), 0);
  EXPECT_EQ(back->EntityCount(), _model->EntityCount());
  // Written again, the image is the same byte for byte.
  Image again = TakeImage(back);
  EXPECT_EQ(again.ges, _image.ges);
  EXPECT_EQ(again.index, _image.index);
  EXPECT_EQ(again.data, _image.data);
  // Record numbers far apart (many erased since) read back the same.
  Image sparse = _image;
  SetGes(sparse, 28, 5000);
  ZYLMOModel* spread = Recover(sparse, error, result);
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(spread->EntityCount(), _model->EntityCount());
  EXPECT_EQ(TakeImage(spread).index, _image.index);
}

// The blocks of a recovered model keep their words in the area it was read
// from: written through DataAccess, packed again after a change that moves
// every later data run, rebuilt, redefined from their own words and copied
// into a model that outlives the recovered one.
TEST_F(ModelImage, RecoveredBlocksKeepTheirWordsThroughPackingAndCopies) {
  int error = -1, result = -1;
  ZYLMOModel* back = Recover(_image, error, result);
  ASSERT_NE(back, nullptr);
  ZYLMOEntity* b = back->EntityFromJele(_b->GetJele());
  ASSERT_NE(b, nullptr);
  int words = 0;
  ZYLMOWord* at = b->DataAccess(16380, words);
  ASSERT_EQ(words, 2);
  at[1] = 77;
  // A longer name for A, packed before B: B's run moves in the new image.
  ASSERT_EQ(back->EntityFromJele(_a->GetJele())->SetBasicProperty(0, "a name of more than eight bytes"), 0);
  const Image packed = TakeImage(back);
  EXPECT_NE(packed.data.size(), _image.data.size());
  EXPECT_EQ(b->DataAccess(16380, words), at);
  EXPECT_EQ(at[0], 0x0102030405060708ull);
  EXPECT_EQ(at[1], 77u);
  EXPECT_EQ(TakeImage(back).data, packed.data);
  // Rebuilt from the packed image, as after a converted write.
  ASSERT_EQ(back->Recovery(error, nullptr, 1), 0);
  b = back->EntityFromJele(_b->GetJele());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->DataAccess(16380, words)[1], 77u);
  const ZYLMOWord* three = b->DataAccess(3, words);
  ASSERT_EQ(words, 1);
  const ZYLMOWord* redefined = b->DataDefine(3, 1, three, error, 0);
  ASSERT_NE(redefined, nullptr);
  EXPECT_EQ(redefined[0], 0x0102030405060708ull);
  ZYLMOEntity* copy = b->Copy(_model, 255);
  ASSERT_NE(copy, nullptr);
  delete back;
  const ZYLMOWord* copied = copy->DataAccess(16380, words);
  ASSERT_EQ(words, 2);
  EXPECT_EQ(copied[0], 0x0102030405060708ull);
  EXPECT_EQ(copied[1], 77u);
  EXPECT_EQ(copy->DataAccess(3, words)[0], 0x0102030405060708ull);
  EXPECT_EQ(_model->Checker(0), 0);
}

// The image given with its data area as runs: the same header block, index
// and data words MemoryBoundary packs, the blocks' words given where they
// lie; a model read back and not rebuilt yet gives its area as it stands;
// a Recovery right after rebuilds the model from the same image.
Image TakeImageRuns(ZYLMOModel* iModel, ZYLMODataRuns& oRuns) {
  int ib[3], db[3];
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  EXPECT_EQ(iModel->MemoryBoundaryRuns(ib, db, ges, index, oRuns), 0);
  EXPECT_EQ(db[2], db[0] - 1);
  Image image{std::vector<uint8_t>(ges, ges + ZYLMOGesBytes), std::vector<ZYLMOWord>(index, index + ib[0] - 1), {}};
  for (const ZYLMODataRun& run : oRuns.runs) {
    const ZYLMOWord* at = run.at ? run.at : oRuns.heads.data() + run.head;
    image.data.insert(image.data.end(), at, at + run.words);
  }
  EXPECT_EQ(image.data.size(), static_cast<size_t>(db[0] - 1));
  return image;
}

TEST_F(ModelImage, RunsGiveThePackedImage) {
  int error = -1, result = -1;
  ZYLMOModel* back = Recover(_image, error, result);
  ASSERT_NE(back, nullptr);
  // A model whose areas are not rebuilt yet: one run, the area itself.
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  ZYLMOModel* pending = ZYLMOModel::AllocateImage(_image.ges.data(), static_cast<int>(_image.index.size()),
                                                  static_cast<int>(_image.data.size()), index, data, error);
  ASSERT_NE(pending, nullptr);
  std::memcpy(index, _image.index.data(), _image.index.size() * 8);
  std::memcpy(data, _image.data.data(), _image.data.size() * 8);
  const int jeleB = _b->GetJele();
  const int entities = _model->EntityCount();
  // The built model last: its Recovery replaces the fixture's entities.
  for (ZYLMOModel* model : {back, pending, _model}) {
    SCOPED_TRACE(model == _model ? "built" : model == back ? "read back" : "not rebuilt");
    ZYLMODataRuns runs;
    const Image image = TakeImageRuns(model, runs);
    EXPECT_EQ(image.ges, _image.ges);
    EXPECT_EQ(image.index, _image.index);
    EXPECT_EQ(image.data, _image.data);
    if (model == pending) {
      ASSERT_EQ(runs.runs.size(), 1u);
      EXPECT_EQ(runs.runs[0].at, data);
    } else {
      int words = 0;
      const ZYLMOWord* block = model->EntityFromJele(jeleB)->DataAccess(16380, words);
      EXPECT_TRUE(std::any_of(runs.runs.begin(), runs.runs.end(),
                              [&](const ZYLMODataRun& r) { return r.at == block && r.words == 2; }));
    }
    ASSERT_EQ(model->Recovery(error, nullptr, 1), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(model->EntityCount(), entities);
    const Image again = TakeImage(model);
    EXPECT_EQ(again.index, _image.index);
    EXPECT_EQ(again.data, _image.data);
  }
  // A model never packed: the Recovery after the runs packs its data area.
  ZYLMOModel* fresh = ZYLMOBuildModel();
  ZYLMOEntity* e = ZYLMOBuildEntity(fresh, 40, 0, "E");
  const ZYLMOWord word = 42;
  ASSERT_NE(e->DataDefine(5, 1, &word, error, 0), nullptr);
  const int jeleE = e->GetJele();
  ZYLMODataRuns runs;
  const Image image = TakeImageRuns(fresh, runs);
  ASSERT_EQ(fresh->Recovery(error, nullptr, 1), 0);
  EXPECT_EQ(error, 0);
  int words = 0;
  const ZYLMOWord* back5 = fresh->EntityFromJele(jeleE)->DataAccess(5, words);
  ASSERT_EQ(words, 1);
  EXPECT_EQ(back5[0], word);
  EXPECT_EQ(TakeImage(fresh).data, image.data);
}

// The data run of an entity word by word: identifier, the three texts
// (length, then bytes padded with zeros to whole words), the block count,
// then each block's code, length and words; the index entry gives its place.
TEST_F(ModelImage, DataRunsKeepTheirLayout) {
  ZYLMOEntity* d = ZYLMOBuildEntity(_model, 40, 0, "12345678", "TypeOfNine", "");
  const uint8_t id[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  d->SetUUID(id);
  int error = 0;
  const ZYLMOWord words[3] = {11, 22, 33};
  d->DataDefine(7, 3, words, error, 0);
  const Image image = TakeImage(_model);
  const size_t entry = 4;
  ASSERT_EQ(image.index.size(), 1 + 5 * ZYLMOImageEntryWords);
  const auto offset = static_cast<size_t>(GetWord(image.index, Entry(entry, 7)));
  const auto length = static_cast<size_t>(GetWord(image.index, Entry(entry, 8)));
  // The runs follow each other: this one, the last, ends the area.
  EXPECT_EQ(offset + length, image.data.size());
  EXPECT_EQ(GetWord(image.index, Entry(entry - 1, 7)) + GetWord(image.index, Entry(entry - 1, 8)),
            static_cast<int64_t>(offset));
  std::vector<ZYLMOWord> run(image.data.begin() + static_cast<std::ptrdiff_t>(offset), image.data.end());
  auto text = [&](size_t iAt, const std::string& iText) {
    EXPECT_EQ(GetWord(run, iAt), static_cast<int64_t>(iText.size()));
    std::string padded(((iText.size() + 7) / 8) * 8, '\0');
    std::memcpy(padded.data(), iText.data(), iText.size());
    EXPECT_EQ(std::memcmp(run.data() + iAt + 1, padded.data(), padded.size()), 0) << iText;
    return iAt + 1 + padded.size() / 8;
  };
  ASSERT_EQ(run.size(), 2u + 3u + 1u + 2u + 1u + 2u + 3u);
  EXPECT_EQ(std::memcmp(run.data(), id, sizeof id), 0);
  size_t at = text(2, d->GetTypeName());
  EXPECT_EQ(std::string(d->GetTypeName()), "TypeOfNine");
  at = text(at, d->GetSuperTypeName());
  at = text(at, "12345678");
  EXPECT_EQ(GetWord(run, at), 1);
  EXPECT_EQ(GetWord(run, at + 1), 7);
  EXPECT_EQ(GetWord(run, at + 2), 3);
  EXPECT_EQ(std::memcmp(run.data() + at + 3, words, sizeof words), 0);
  // Packed twice, with the areas already sized, the image is the same.
  const Image again = TakeImage(_model);
  EXPECT_EQ(again.index, image.index);
  EXPECT_EQ(again.data, image.data);
}

TEST_F(ModelImage, EveryKindOfDamageGives286AndAnEmptySoundModel) {
  const int count = _model->EntityCount();
  const struct {
    const char* what;
    std::function<void(Image&)> damage;
  } cases[] = {
      {"header magic", [](Image& i) { i.ges[ZYLMOGesDocumentOffset] = 'X'; }},
      {"version", [](Image& i) { SetGes(i, 8, 2); }},
      {"data length", [](Image& i) { SetGes(i, 12, static_cast<int32_t>(i.data.size())); }},
      {"index length", [](Image& i) { SetGes(i, 16, 3); }},
      {"entity count", [count](Image& i) { SetGes(i, 24, count + 1); }},
      {"no entity", [](Image& i) { SetGes(i, 24, 0); }},
      {"next record", [](Image& i) { SetGes(i, 28, -4); }},
      {"root is the top", [](Image& i) { SetGes(i, 32, 1); }},
      {"root unknown", [](Image& i) { SetGes(i, 32, 5000); }},
      {"master unknown", [](Image& i) { SetGes(i, 36, 5000); }},
      {"root most negative", [](Image& i) { SetGes(i, 32, INT32_MIN); }},
      {"master most negative", [](Image& i) { SetGes(i, 36, INT32_MIN); }},
      {"next record at the limit", [](Image& i) { SetGes(i, 28, INT32_MAX); }},
      {"index magic", [](Image& i) { SetWord(i.index, 0, 42); }},
      {"record out of range", [](Image& i) { SetWord(i.index, Entry(1, 0), 1000); }},
      {"record repeated", [](Image& i) { SetWord(i.index, Entry(2, 0), GetWord(i.index, Entry(1, 0))); }},
      {"record repeated, sparse numbers",
       [](Image& i) {
         SetGes(i, 28, 5000);
         SetWord(i.index, Entry(2, 0), GetWord(i.index, Entry(1, 0)));
       }},
      {"top not first", [](Image& i) { SetWord(i.index, Entry(0, 0), 3); }},
      {"type beyond 32 bits", [](Image& i) { SetWord(i.index, Entry(1, 1), int64_t{1} << 40); }},
      {"container unknown", [](Image& i) { SetWord(i.index, Entry(2, 3), 99); }},
      {"held by another", [](Image& i) { SetWord(i.index, Entry(2, 3), 1); }},
      {"member unknown", [](Image& i) { SetWord(i.index, Entry(1, 4), 77); }},
      {"member twice", [](Image& i) { SetWord(i.index, Entry(3, 5), GetWord(i.index, Entry(0, 4))); }},
      {"member listed by none", [](Image& i) { SetWord(i.index, Entry(1, 5), 0); }},
      {"top as member", [](Image& i) { SetWord(i.index, Entry(3, 5), 1); }},
      {"unknown flag", [](Image& i) { SetWord(i.index, Entry(1, 6), 4); }},
      {"data past the end", [](Image& i) { SetWord(i.index, Entry(2, 7), static_cast<int64_t>(i.data.size())); }},
      {"data length huge", [](Image& i) { SetWord(i.index, Entry(2, 8), INT64_MAX); }},
      {"data offset negative", [](Image& i) { SetWord(i.index, Entry(2, 7), -1); }},
      {"data words left over",
       [](Image& i) { SetWord(i.index, Entry(0, 8), GetWord(i.index, Entry(0, 8)) + 1); }},
      {"type text too long", [](Image& i) { SetWord(i.data, static_cast<size_t>(GetWord(i.index, Entry(2, 7))), 300); }},
      {"block count huge",
       [](Image& i) {
         // B's data: type (1 + 2 words "ZYLElement"), super type (same), name (1 + 1), block count.
         SetWord(i.data, static_cast<size_t>(GetWord(i.index, Entry(2, 7))) + 8, 1 << 30);
       }},
      {"block code zero", [](Image& i) { SetWord(i.data, static_cast<size_t>(GetWord(i.index, Entry(2, 7))) + 9, 0); }},
      {"block words past the end",
       [](Image& i) { SetWord(i.data, static_cast<size_t>(GetWord(i.index, Entry(2, 7))) + 10, 1000); }},
      {"block code repeated",
       [](Image& i) {
         size_t at = static_cast<size_t>(GetWord(i.index, Entry(2, 7))) + 9;
         SetWord(i.data, at + 2 + 2, GetWord(i.data, at));
       }},
      {"identifier repeated",
       [](Image& i) {
         size_t a = static_cast<size_t>(GetWord(i.index, Entry(1, 7)));
         size_t c = static_cast<size_t>(GetWord(i.index, Entry(3, 7)));
         i.data[c] = i.data[a];
         i.data[c + 1] = i.data[a + 1];
       }},
      {"cycle of containers",
       [](Image& i) {
         // top lists C only; A and B hold each other.
         SetWord(i.index, Entry(0, 4), GetWord(i.index, Entry(1, 5)));
         SetWord(i.index, Entry(1, 5), 0);
         SetWord(i.index, Entry(1, 3), GetWord(i.index, Entry(2, 0)) + 1);
         SetWord(i.index, Entry(2, 4), GetWord(i.index, Entry(1, 0)) + 1);
       }},
  };
  for (const auto& c : cases) {
    Image damaged = _image;
    c.damage(damaged);
    int error = 0, result = 0;
    ZYLMOModel* back = Recover(damaged, error, result);
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(result, 1) << c.what;
    EXPECT_EQ(error, ZYLMOErrStorage) << c.what;
    EXPECT_EQ(back->EntityCount(), 1) << c.what;
    EXPECT_EQ(back->Checker(0), 0) << c.what;
    EXPECT_EQ(back->GetRootContainer(), nullptr) << c.what;
    delete back;
  }
}

TEST_F(ModelImage, AllocateRefusesWhatItCannotHold) {
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  int error = 0;
  const uint8_t record[ZYLMOGesBytes] = {};
  const struct {
    int length;
    const void* record;
    int li, ld;
  } refused[] = {{100, record, 0, 0}, {ZYLMOGesBytes, nullptr, 0, 0}, {-1, nullptr, -1, 0},
                 {-1, nullptr, 0, ZYLMOMaxAreaWords + 1}};
  for (const auto& r : refused) {
    EXPECT_EQ(ZYLMOModel::Allocate(r.length, r.record, r.li, r.ld, index, data, error), nullptr);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(index, nullptr);
  }
  // A document record carries the GES block at its byte 48, a model record
  // at its byte 76: either reads back.
  std::vector<uint8_t> document(ZYLMOGesDocumentBytes, 0);
  std::memcpy(document.data() + ZYLMOGesBlockInDocument, _image.ges.data() + ZYLMOGesBlockOffset, ZYLMOGesBlockBytes);
  std::vector<uint8_t> modelRecord(ZYLMOGesBytes, 0);
  std::memcpy(modelRecord.data() + ZYLMOGesBlockInModel, _image.ges.data() + ZYLMOGesBlockOffset, ZYLMOGesBlockBytes);
  {
    std::unique_ptr<ZYLMOModel> fromModel(ZYLMOModel::Allocate(ZYLMOGesBytes, modelRecord.data(),
                                                               static_cast<int>(_image.index.size()),
                                                               static_cast<int>(_image.data.size()), index, data, error));
    ASSERT_NE(fromModel, nullptr);
    std::memcpy(index, _image.index.data(), _image.index.size() * 8);
    std::memcpy(data, _image.data.data(), _image.data.size() * 8);
    EXPECT_EQ(fromModel->Recovery(error, nullptr, 0), 0);
    EXPECT_EQ(fromModel->EntityCount(), _model->EntityCount());
  }
  ZYLMOModel* model = ZYLMOModel::Allocate(ZYLMOGesDocumentBytes, document.data(),
                                           static_cast<int>(_image.index.size()),
                                           static_cast<int>(_image.data.size()), index, data, error);
  ASSERT_NE(model, nullptr);
  std::memcpy(index, _image.index.data(), _image.index.size() * 8);
  std::memcpy(data, _image.data.data(), _image.data.size() * 8);
  EXPECT_EQ(model->Recovery(error, nullptr, 0), 0);
  EXPECT_EQ(model->EntityCount(), _model->EntityCount());
}

}  // namespace

// Areas of several MiB (mapped apart, and kept mapped when a model goes):
// a model's image reads back the same, and an area taken again after a
// model that filled it was deleted is cleared when asked, left to its reader
// otherwise.
TEST_F(ModelImage, LargeAreasReadBackAndAreClearedWhenTakenAgain) {
  constexpr int kBlockWords = 3 << 17;  // 3 MiB of words
  std::vector<ZYLMOWord> words(kBlockWords);
  for (size_t w = 0; w < words.size(); ++w) words[w] = 0x9E3779B97F4A7C15ull * (w + 1);
  int error = 0;
  ASSERT_NE(_b->DataDefine(5, kBlockWords, words.data(), error, 0), nullptr);
  const Image big = TakeImage(_model);
  ASSERT_GT(big.data.size(), words.size());
  int result = -1;
  ZYLMOModel* back = Recover(big, error, result);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(result, 0);
  int count = 0;
  const ZYLMOWord* read = back->EntityFromJele(_b->GetJele())->DataAccess(5, count);
  ASSERT_EQ(count, kBlockWords);
  EXPECT_TRUE(std::equal(words.begin(), words.end(), read));
  EXPECT_EQ(TakeImage(back).data, big.data);
  delete back;
  for (const ZYLMOAreaFill fill : {ZYLMOAreaFill::Zeroed, ZYLMOAreaFill::FilledByCaller}) {
    ZYLMOWord* index = nullptr;
    ZYLMOWord* data = nullptr;
    std::unique_ptr<ZYLMOModel> fresh(ZYLMOModel::AllocateImage(big.ges.data(), static_cast<int>(big.index.size()),
                                                                static_cast<int>(big.data.size()), index, data,
                                                                error, fill));
    ASSERT_NE(fresh, nullptr);
    if (fill == ZYLMOAreaFill::Zeroed) {
      EXPECT_TRUE(std::all_of(data, data + big.data.size(), [](ZYLMOWord w) { return w == 0; }));
    } else {
      std::memcpy(index, big.index.data(), big.index.size() * 8);
      std::memcpy(data, big.data.data(), big.data.size() * 8);
      EXPECT_EQ(fresh->Recovery(error, nullptr, 1), 0);
      EXPECT_EQ(TakeImage(fresh.get()).data, big.data);
    }
  }
}
