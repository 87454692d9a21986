#pragma once
// A block of 32-bit pixels whose allocation may fail without ending the program: pictures
// that move hold many frames, and a 32-bit process can run out of room for one more.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace vistelo {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // `count` pixels, all 0; false (and empty) when there is no memory.
  bool allocate(std::size_t count) {
    pixels_.reset();
    size_ = 0;
    if (count == 0) return true;
    pixels_.reset(new (std::nothrow) std::uint32_t[count]());
    if (pixels_ == nullptr) return false;
    size_ = count;
    return true;
  }
  void reset() {
    pixels_.reset();
    size_ = 0;
  }
  std::uint32_t* data() { return pixels_.get(); }
  const std::uint32_t* data() const { return pixels_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t size_ = 0;
};

}  // namespace vistelo
