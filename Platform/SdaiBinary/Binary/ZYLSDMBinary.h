// The binary form of SDAI models (ours): any number of models in one file
// or stream, optionally with the tables of their schemas, read back into a
// repository with the same names, identifiers and name ids.
//
// Layout (little-endian; a text is a u32 byte count and its UTF-8 bytes):
//   "ZYLSDAIB"                 8 bytes
//   u32 version                1
//   u32 flags                  bit 0: schema tables follow each model header
//   u32 model count
//   per model, in the order added:
//     text name, 16 bytes identifier, text schema name
//     [flag 0] u32 n, n texts (definition lines); u32 m, m texts (structure
//              lines); i32 form version; i32 kept number
//     i32 next name id, u32 instance count
//     per instance, by increasing name id:
//       i32 name id, text entity name, u32 slot count (the entity's explicit
//       attributes, in All_attributes order), one value per slot
//   value: u8 tag, then by tag
//     0 unset | 1 i32 | 2 f64 | 3 u8 boolean | 4 u8 logical (0, 1, 3) |
//     5 text | 6 u32 byte count and bytes | 9 u32 model index in the file,
//     i32 name id | 10 u8 aggregate kind (1-4), u32 member count, members
// A reference to an instance of a model that is not in the same file is
// written unset (an aggregate member: left out); the writer counts them
// (UnwrittenReferences) and raises one SDAI error (SdaiErrUnwrittenRef).
//
// Reading checks every count, length, tag, name id and reference against
// the bytes left and against the schema before anything is made: a file
// that does not read makes no model and no schema, and Read answers
// non-zero. An embedded schema whose name is not in the dictionary goes
// through the same restore as any schema and is registered with the models.
//
// Lifetime: the object writes or reads once per call; a path is written
// under a temporary name beside it, then renamed, so a failed write leaves
// the previous file. A stream is not owned.
#ifndef ZYLSDMBinary_h
#define ZYLSDMBinary_h

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class SdaiModel;
class SdaiRepo;

enum ZYLSDMBinaryStatus : int {
  ZYLSDMBinaryOk = 0,
  ZYLSDMBinaryErrIO = 1,
  ZYLSDMBinaryErrFormat = 2,
  ZYLSDMBinaryErrSchema = 3,
  ZYLSDMBinaryErrNameTaken = 4,
  ZYLSDMBinaryErrNoModel = 5
};

class ZYLSDMBinary {
 public:
  // The first bytes of every file and stream of the form.
  static constexpr const char* Magic = "ZYLSDAIB";
  static constexpr size_t MagicSize = 8;

  explicit ZYLSDMBinary(const char* iPath);
  explicit ZYLSDMBinary(std::iostream& iStream);
  ~ZYLSDMBinary();
  ZYLSDMBinary(const ZYLSDMBinary&) = delete;
  ZYLSDMBinary& operator=(const ZYLSDMBinary&) = delete;

  // Adds a model to write; non-zero for null or a model added already.
  int Add(SdaiModel* iModel);
  // Writes the models added (0 on success).
  int Write();
  // The same with the tables of each model's schema.
  int WriteWithSchema();
  // Reads every model into the target repository (a new volatile one of the
  // current session when null, opening a session when there is none);
  // 0 on success. Models() then lists them in file order.
  int Read(SdaiRepo* iTarget = nullptr);
  const std::vector<SdaiModel*>& Models() const { return _read; }
  // References left unset by the last write.
  int32_t UnwrittenReferences() const { return _unwritten; }

  // The form of the models in memory (no file).
  static int Encode(const std::vector<SdaiModel*>& iModels, bool iWithSchema, std::string& oBytes,
                    int32_t& oUnwritten);
  static int Decode(const uint8_t* iBytes, size_t iSize, SdaiRepo* iTarget, std::vector<SdaiModel*>& oModels);

 private:
  int WriteForm(bool iWithSchema);
  std::string _path;
  std::iostream* _stream = nullptr;
  std::vector<SdaiModel*> _models;
  std::vector<SdaiModel*> _read;
  int32_t _unwritten = 0;
};

#endif
