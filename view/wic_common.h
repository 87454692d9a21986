#pragma once
// What every use of the system's imaging component needs: COM on the calling thread for
// as long as the holder lives, the component's factory, and a holder that releases an
// interface when it goes.

#include <windows.h>
#include <wincodec.h>

#include <cstddef>
#include <cstdint>

// COM in a single-threaded apartment on this thread while the holder lives. A thread
// that has COM already keeps it as it is.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  // COM can be used on the thread (set up here or before).
  bool ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

// One interface, released when the holder goes.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = other.p_;
      other.p_ = nullptr;
    }
    return *this;
  }

  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For a call that hands out an interface: what was held is released first.
  Interface** out() {
    reset();
    return &p_;
  }
  void** outVoid() { return reinterpret_cast<void**>(out()); }
  void reset() {
    if (p_ != nullptr) p_->Release();
    p_ = nullptr;
  }

 private:
  Interface* p_ = nullptr;
};

// The decoder's own reduction of a frame (IWICBitmapSourceTransform), which mingw's
// headers lack; declared here in the system's layout.
struct WicSourceTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                               WICBitmapTransformOptions transform, UINT stride, UINT bufferSize,
                                               BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
// {3B16811B-6A43-4EC9-B713-3D5A0C13B940}
constexpr IID kIidWicSourceTransform = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

// The imaging component's factory (the first version, which every system has); empty
// when it cannot be made. COM must be set up on the thread.
ComRef<IWICImagingFactory> wicFactory();

// A decoder over the `size` bytes at `data`, read through `stream`; the bytes must
// outlive both. False when the factory is empty or no decoder takes the bytes.
bool openWicDecoder(IWICImagingFactory* factory, const std::uint8_t* data, std::size_t size,
                    ComRef<IWICStream>& stream, ComRef<IWICBitmapDecoder>& decoder);
