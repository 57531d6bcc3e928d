// The software configuration an operator runs under: the level of the
// algorithms it asks for (0: the current level). Operators make a default
// one when their caller gives none; the caller keeps one it gives.
#ifndef ZYLSoftwareConfiguration_h
#define ZYLSoftwareConfiguration_h

class ZYLSoftwareConfiguration {
 public:
  ZYLSoftwareConfiguration() = default;
  explicit ZYLSoftwareConfiguration(int level) : _level(level) {}
  virtual ~ZYLSoftwareConfiguration() = default;
  ZYLSoftwareConfiguration(const ZYLSoftwareConfiguration&) = default;
  ZYLSoftwareConfiguration& operator=(const ZYLSoftwareConfiguration&) = default;

  int GetLevel() const { return _level; }
  void SetLevel(int level) { _level = level; }

 private:
  int _level = 0;
};

#endif
