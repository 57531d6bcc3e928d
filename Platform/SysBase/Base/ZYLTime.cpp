/*
 * Holds a time as one signed count of seconds and converts it to and from calendar fields. The
 * field constructor turns the date into a day number and adds the seconds; the getters reverse
 * this by splitting the count into a day and a second within that day. Apart from this, a static
 * array of counters keeps a CPU and a wall clock start for each index, stored by a reset and
 * subtracted from the present by a read.
 */
#include "ZYLTime.h"

#include <chrono>
#include <ctime>

ZYLTimeSpan::ZYLTimeSpan(int64_t iDays, int iHours, int iMinutes, int iSeconds)
    : _seconds(iDays * 86400 + static_cast<int64_t>(iHours) * 3600 + static_cast<int64_t>(iMinutes) * 60 + iSeconds) {}

ZYLTime ZYLTime::GetCurrentTime() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return ZYLTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Division in C++ truncates towards zero, so the quotient drops by one when a remainder is left
// and the signs differ: -1 / 86400 gives 0, corrected to -1. Without this, times before 1970 would
// land on the wrong day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::chrono::year_month_day CivilDate(int64_t iSeconds) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{FloorDiv(iSeconds, kSecondsPerDay)}}};
}

// Stays within 0..86399 for negative times too: -1 gives -1 + 86400 = 86399, which the getters
// show as 23:59:59.
int64_t SecondOfDay(int64_t iSeconds) { return iSeconds - FloorDiv(iSeconds, kSecondsPerDay) * kSecondsPerDay; }

}  // namespace

ZYLTime::ZYLTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond) {
  using namespace std::chrono;
  // A month out of range carries into the year: month 14 of 2023 has index 13, so one year is
  // added and February 2024 results; month 0 gives December of the year before.
  const int64_t monthIndex = static_cast<int64_t>(iMonth) - 1;
  const year_month_day first{year{static_cast<int>(iYear + FloorDiv(monthIndex, 12))},
                             month{static_cast<unsigned>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1)}, day{1}};
  // The day is added as an offset from the first of the month, so 30 February 2023 becomes 2
  // March.
  const int64_t days = sys_days{first}.time_since_epoch().count() + (static_cast<int64_t>(iDay) - 1);
  _seconds = days * kSecondsPerDay + static_cast<int64_t>(iHour) * 3600 + static_cast<int64_t>(iMinute) * 60 + iSecond;
}

int ZYLTime::GetYear() const { return static_cast<int>(CivilDate(_seconds).year()); }
int ZYLTime::GetMonth() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_seconds).month())); }
int ZYLTime::GetDay() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_seconds).day())); }
int ZYLTime::GetHour() const { return static_cast<int>(SecondOfDay(_seconds) / 3600); }
int ZYLTime::GetMinute() const { return static_cast<int>(SecondOfDay(_seconds) % 3600 / 60); }
int ZYLTime::GetSecond() const { return static_cast<int>(SecondOfDay(_seconds) % 60); }

namespace {

constexpr int kCounters = 16;

struct Counter {
  std::clock_t _cpu = 0;
  std::chrono::steady_clock::time_point _wall{};
};

Counter* Counters() {
  static Counter counters[kCounters];
  return counters;
}

}  // namespace

void ZYLResetTimes(int iCounter) {
  Counter* counters = Counters();
  // Both clocks are read once, before the loop, so counters reset together share one start. An
  // index above 15 matches no counter.
  std::clock_t cpu = std::clock();
  auto wall = std::chrono::steady_clock::now();
  for (int i = 0; i < kCounters; ++i) {
    if (iCounter < 0 || iCounter == i) counters[i] = Counter{cpu, wall};
  }
}

void ZYLGetTimes(int iCounter, uint32_t* oCpuMs, uint32_t* oElapsedMs) {
  if (iCounter < 0 || iCounter >= kCounters) iCounter = 0;
  const Counter& c = Counters()[iCounter];
  if (oCpuMs) {
    double ms = static_cast<double>(std::clock() - c._cpu) * 1000.0 / CLOCKS_PER_SEC;
    *oCpuMs = ms > 0 ? static_cast<uint32_t>(ms) : 0u;
  }
  if (oElapsedMs) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - c._wall).count();
    *oElapsedMs = ms > 0 ? static_cast<uint32_t>(ms) : 0u;
  }
}

int RealMemCost(int iBytes) {
  if (iBytes <= 0) return 0;
  // The block plus an 8-byte allocator header, rounded up to 8 bytes.
  return ((iBytes + 15) / 8) * 8;
}
