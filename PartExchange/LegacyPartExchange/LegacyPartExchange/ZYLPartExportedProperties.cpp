/*
 * Stores entries in a vector in the order they are set, with a map from an element's
 * implementation to its latest rank. A read by element finds the rank in the map and then goes
 * through the read by rank, so both share one range check. The vector and the map must change
 * together, or lookups would reach the wrong entry.
 */
#include "ZYLPartExportedProperties.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {
constexpr double kColourScale = 0.00392156862745098;  // 1 / 255

struct Entry {
  ZYLBaseUnknown_var element;
  double values[7];
  ZYLUnicodeString name;
};

// The table, with the last rank of each element (by its implementation) so
// that a lookup is one probe.
struct Table {
  std::vector<Entry> entries;
  std::unordered_map<const ZYLBaseUnknown*, int> lastRank;
};

// Null until AllocateExportedProperties runs and again after DeleteExportedProperties, so callers
// test the pointer before use.
std::unique_ptr<Table>& TheTable() {
  static std::unique_ptr<Table> table;
  return table;
}

const ZYLBaseUnknown* Identity(const ZYLBaseUnknown_var& iElement) {
  return iElement ? iElement->GetImpl(0) : nullptr;
}

void Copy(const Entry& iEntry, double& o1, double& o2, double& o3, double& o4, double& o5, double& o6, double& o7,
          ZYLUnicodeString& oName) {
  o1 = iEntry.values[0];
  o2 = iEntry.values[1];
  o3 = iEntry.values[2];
  o4 = iEntry.values[3];
  o5 = iEntry.values[4];
  o6 = iEntry.values[5];
  o7 = iEntry.values[6];
  oName = iEntry.name;
}

// Answers 0 for a missing table, an empty handler or an unknown element; 0 is free for this
// because ranks start at 1.
int LastRank(const ZYLBaseUnknown_var& iElement) {
  const Table* table = TheTable().get();
  const ZYLBaseUnknown* key = Identity(iElement);
  if (!table || !key) return 0;
  auto found = table->lastRank.find(key);
  return found == table->lastRank.end() ? 0 : found->second;
}
}  // namespace

void AllocateExportedProperties() { TheTable() = std::make_unique<Table>(); }

void DeleteExportedProperties() { TheTable().reset(); }

int ZYLExportedPropertiesExist() { return TheTable() ? 1 : 0; }

int ZYLExportedPropertiesCount() { return TheTable() ? static_cast<int>(TheTable()->entries.size()) : 0; }

void SetExportedProperties(ZYLBaseUnknown_var iElement, double iValue1, double iValue2, double iValue3,
                           double iValue4, double iValue5, double iValue6, double iValue7, ZYLUnicodeString iName) {
  Table* table = TheTable().get();
  if (!table || !iElement) return;
  // Value 4 is not scaled: a colour component of 51 is stored as about 0.2, while a show flag of 1
  // stays 1.
  Entry entry{iElement,
              {iValue1 * kColourScale, iValue2 * kColourScale, iValue3 * kColourScale, iValue4,
               iValue5 * kColourScale, iValue6 * kColourScale, iValue7 * kColourScale},
              iName};
  table->entries.push_back(std::move(entry));
  // The size after the push is the new entry's rank, 1 for the first. Setting an element again as
  // the third entry moves its map value to 3; the older entry stays readable by rank.
  table->lastRank[Identity(iElement)] = static_cast<int>(table->entries.size());
}

void GetExportedProperties(const ZYLBaseUnknown_var& iElement, double& oValue1, double& oValue2, double& oValue3,
                           double& oValue4, double& oValue5, double& oValue6, double& oValue7,
                           ZYLUnicodeString& oName) {
  const int rank = LastRank(iElement);
  if (rank > 0)
    GetExportedProperties(rank, oValue1, oValue2, oValue3, oValue4, oValue5, oValue6, oValue7, oName);
}

void GetExportedProperties(int iRank, double& oValue1, double& oValue2, double& oValue3, double& oValue4,
                           double& oValue5, double& oValue6, double& oValue7, ZYLUnicodeString& oName) {
  const Table* table = TheTable().get();
  // The range test comes before the cast to size_t, since rank 0 would otherwise become a huge
  // index.
  if (!table || iRank < 1 || iRank > static_cast<int>(table->entries.size())) return;
  Copy(table->entries[static_cast<size_t>(iRank - 1)], oValue1, oValue2, oValue3, oValue4, oValue5, oValue6, oValue7,
       oName);
}

void GetExportedRank(const ZYLBaseUnknown_var& iElement, int& ioRank) {
  const int rank = LastRank(iElement);
  if (rank > 0) ioRank = rank;
}
