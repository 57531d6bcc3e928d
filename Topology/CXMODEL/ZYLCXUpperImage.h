// The face whose copy is being built: a face's Clone sets it for the time
// of the copy (cleared on every exit) and the loops cloned meanwhile
// attach to it. Process-wide; copies run on one thread.
#ifndef ZYLCXUpperImage_h
#define ZYLCXUpperImage_h

class ZYLCXTopology;

class ZYLCXUpperImage {
 public:
  ZYLCXUpperImage() = default;
  explicit ZYLCXUpperImage(ZYLCXTopology* image) : _image(image) {}
  ZYLCXUpperImage(const ZYLCXUpperImage&) = default;
  ZYLCXUpperImage& operator=(const ZYLCXUpperImage&) = default;
  ZYLCXTopology* Get() const { return _image; }

  static void SetImage(ZYLCXTopology* image) { _current = image; }
  static ZYLCXTopology* GetImage() { return _current; }

 private:
  ZYLCXTopology* _image = nullptr;
  static inline ZYLCXTopology* _current = nullptr;
};

#endif
