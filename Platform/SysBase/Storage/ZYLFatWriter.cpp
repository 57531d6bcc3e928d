/*
 * Gathers spans of table entries in any order and turns them into little-endian bytes one piece at
 * a time. Prepare sorts the spans and refuses overlaps; Fill relies on both, so it runs only after
 * Prepare succeeds. The cursor passed between pieces spares Fill the spans already finished.
 */
#include "ZYLFatWriter.h"

#include <algorithm>

namespace {

void FatWriterPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void ZYLFatWriter::Chain(uint32_t first, uint64_t count, uint32_t last) {
  // A span's count fits 32 bits: the table has no more sectors than that.
  if (count > 0) _spans.push_back(Span{first, static_cast<uint32_t>(count), last, true});
}

void ZYLFatWriter::Mark(uint32_t first, uint64_t count, uint32_t mark) {
  if (count > 0) _spans.push_back(Span{first, static_cast<uint32_t>(count), mark, false});
}

void ZYLFatWriter::ChainRuns(const ZYLSectorRuns& sectors) {
  const auto& runs = sectors.Runs();
  for (size_t r = 0; r < runs.size(); ++r)
    Chain(runs[r].first, sectors.RunCount(r), r + 1 < runs.size() ? runs[r + 1].first : kEndOfChain);
}

HRESULT ZYLFatWriter::Prepare(uint64_t count) {
  std::sort(_spans.begin(), _spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  uint64_t end = 0;  // where the spans so far end
  for (const Span& s : _spans) {
    // After a span over sectors 0 to 3, end is 4: a span starting at 3 is refused, one at 4
    // passes.
    if (s.first == ZYLSectorRuns::kNoSector || s.first < end) return E_UNEXPECTED;
    end = uint64_t{s.first} + s.count;
  }
  return end <= count ? S_OK : E_UNEXPECTED;
}

void ZYLFatWriter::Fill(uint64_t at, size_t n, std::vector<uint8_t>& out, size_t& cursor) const {
  out.assign(n * 4, 0xFF);  // free entries
  const uint64_t stop = at + n;
  for (size_t i = cursor; i < _spans.size() && _spans[i].first < stop; ++i) {
    const Span& s = _spans[i];
    const uint64_t end = uint64_t{s.first} + s.count;
    const uint64_t from = std::max<uint64_t>(s.first, at), to = std::min(end, stop);
    for (uint64_t k = from; k < to; ++k) {
      // A chained span of 3 sectors from 5 writes 6, 7, then its value.
      const uint32_t v = !s.chained || k + 1 == end ? s.value : static_cast<uint32_t>(k + 1);
      FatWriterPut32(&out[static_cast<size_t>(k - at) * 4], v);
    }
    // A span reaching past this piece keeps the cursor, so the next piece resumes it.
    if (end <= stop) cursor = i + 1;
  }
}
