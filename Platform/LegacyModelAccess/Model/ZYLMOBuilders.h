// Builders of models for tests (ours): models, entities of given numeric
// types with names, position elements and the descriptive header block, so
// that the layers above the store can be tested before any model file
// exists. They go through the store's own operations.
//
// Header block 16381 (all integers big-endian): bytes 0-3 the section count
// N, 4-7 zero; N entries of 16 bytes (type, length A in words, start B in
// words within the data area, zero); the data area from byte 8 + 16 N, where
// a section fills the words B to B + A - 1: 16 bytes of section header
// (zero), then its records. A record: the 4-byte tag, a zero byte, the kind
// '1', the value size m (16 bits), the value, zeros up to ((m - 1) / 8) + 2
// words.
//
// Failures: builders answer null or a non-zero error; nothing throws.
#ifndef ZYLMOBuilders_h
#define ZYLMOBuilders_h

#include "ZYLMOTypes.h"

#include <string>
#include <vector>

class ZYLMOEntity;
class ZYLMOModel;

// Numeric types the layers above read (lectyp).
constexpr int ZYLMOTypeSelectable = 40;      // selectable applicative element
constexpr int ZYLMOTypeNonSelectable = 130;  // non-selectable applicative element
constexpr int ZYLMOTypeSetPrimary = 0;       // applicative set: 0 / 30
constexpr int ZYLMOTypeSetSecondary = 30;
constexpr int ZYLMOTypeGraphSpace = 29;
constexpr int ZYLMOTypeGraphDraw = 96;
constexpr int ZYLMOSubtypePosition = 1;      // with type 40: a position element

// A new empty model (its top entity only), made current.
ZYLMOModel* ZYLMOBuildModel();
// A new entity, last member of `iFather`, with types and name.
ZYLMOEntity* ZYLMOBuildEntity(ZYLMOEntity* iFather, int iPrimary, int iSecondary, const char* iName,
                              const char* iType = ZYLMOElementTypeName,
                              const char* iSuperType = ZYLMOElementTypeName);
// A position element (type 40, subtype 1) holding `iCount` doubles.
ZYLMOEntity* ZYLMOBuildPosition(ZYLMOEntity* iFather, const double* iValues, int iCount);

// The descriptive header of a model, block 16381.
class ZYLMOHeaderBuilder {
 public:
  // Starts a new section of that type; its records follow.
  void AddSection(int iType);
  // Adds a record of kind '1' to the last section (a 4-character tag).
  void AddRecord(const char* iTag, const std::string& iValue);
  // The block's bytes (a whole number of words).
  std::vector<uint8_t> Bytes() const;
  // Defines the block on the entity; 0 or the error of DataDefine.
  int Define(ZYLMOEntity* iEntity) const;

 private:
  struct Section {
    int _type;
    std::vector<uint8_t> _records;
  };
  std::vector<Section> _sections;
};

#endif
