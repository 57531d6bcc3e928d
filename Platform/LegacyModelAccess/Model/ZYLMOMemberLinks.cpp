#include "ZYLMOMemberLinks.h"

void ZYLMOMemberLinks::Open(uint32_t iRecord) {
  // Slots are numbered in the order the pool carves them, so a new record
  // is the next one and a slot taken again has its record already.
  if (iRecord >= _links.size()) _links.resize(static_cast<size_t>(iRecord) + 1);
  _links[iRecord] = ZYLMOMemberLink{};
}
