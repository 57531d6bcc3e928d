// Times in seconds, time spans, time counters and the memory estimate.
#ifndef ZYLTime_h
#define ZYLTime_h

#include <compare>
#include <cstdint>

class ZYLTimeSpan {
 public:
  ZYLTimeSpan(int64_t iDays = 0, int iHours = 0, int iMinutes = 0, int iSeconds = 0);
  int64_t GetTotalSeconds() const { return _seconds; }

 private:
  int64_t _seconds;
};

class ZYLTime {
 public:
  // The epoch (0 seconds).
  ZYLTime() = default;
  explicit ZYLTime(int64_t iSeconds) : _seconds(iSeconds) {}
  // A time of the civil calendar, in UTC (month 1-12, day 1-31). Values out
  // of range roll over as days, hours, minutes and seconds do.
  ZYLTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond);
  static ZYLTime GetCurrentTime();
  // Seconds since 1970-01-01 UTC.
  int64_t GetTime() const { return _seconds; }
  // Components of the time in the civil calendar, UTC.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;

  friend ZYLTime operator-(const ZYLTime& t, const ZYLTimeSpan& s) { return ZYLTime(t._seconds - s.GetTotalSeconds()); }
  friend ZYLTime operator+(const ZYLTime& t, const ZYLTimeSpan& s) { return ZYLTime(t._seconds + s.GetTotalSeconds()); }
  friend auto operator<=>(const ZYLTime&, const ZYLTime&) = default;

 private:
  int64_t _seconds = 0;
};

// Time counters 0..15: reset one (or all with -1), read CPU and elapsed
// milliseconds since its reset (-1 reads counter 0).
void ZYLResetTimes(int iCounter = -1);
void ZYLGetTimes(int iCounter, uint32_t* oCpuMs, uint32_t* oElapsedMs);
inline void ZYLGetTimes(uint32_t* oCpuMs, uint32_t* oElapsedMs) { ZYLGetTimes(0, oCpuMs, oElapsedMs); }

// Estimated memory cost of a block of iBytes bytes (with allocator overhead).
int RealMemCost(int iBytes);

#endif
