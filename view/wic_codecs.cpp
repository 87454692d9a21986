/*
 * Makes the imaging component's factory, opens a decoder over bytes held in memory, and lists the
 * system's decoders with their names and extensions. listSystemDecoders sets up COM for the length
 * of its own call, walks the component enumerator one decoder at a time, and reads both texts
 * through componentText's two-call pattern.
 */
#include "view/wic_codecs.h"

#include <memory>
#include <string>

#include "view/wic_common.h"

namespace {

// A text the component hands out by the usual two calls: the length, then the text.
template <class Getter>
std::wstring componentText(Getter get) {
  UINT length = 0;
  // A failure, a zero length, or a length above 32768 characters gives an empty text.
  if (FAILED(get(0, nullptr, &length)) || length == 0 || length > 32768) return std::wstring();
  std::wstring text(length, L'\0');
  UINT written = 0;
  if (FAILED(get(length, &text[0], &written))) return std::wstring();
  // The text is trimmed at its first NUL, so no terminator stays in the string.
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

}  // namespace

ComRef<IWICImagingFactory> wicFactory() {
  ComRef<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.outVoid())))
    factory.reset();
  return factory;
}

bool openWicDecoder(IWICImagingFactory* factory, const std::uint8_t* data, std::size_t size,
                    ComRef<IWICStream>& stream, ComRef<IWICBitmapDecoder>& decoder) {
  // The steps run in order and stop at the first one that fails.
  return factory != nullptr && size <= 0xFFFFFFFFu && SUCCEEDED(factory->CreateStream(stream.out())) &&
         SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) &&
         SUCCEEDED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                    decoder.out()));
}

std::vector<vistelo::CodecListing> listSystemDecoders() {
  std::vector<vistelo::CodecListing> codecs;
  ComApartment com;
  if (!com.ready()) return codecs;
  ComRef<IWICImagingFactory> factory = wicFactory();
  ComRef<IEnumUnknown> components;
  if (!factory || FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, components.out())))
    return codecs;
  for (;;) {
    ComRef<IUnknown> component;
    ULONG fetched = 0;
    // Any result other than S_OK with exactly one component fetched ends the walk.
    if (components->Next(1, component.out(), &fetched) != S_OK || fetched != 1) break;
    ComRef<IWICBitmapDecoderInfo> info;
    // A component without decoder info is skipped.
    if (FAILED(component->QueryInterface(IID_IWICBitmapDecoderInfo, info.outVoid()))) continue;
    vistelo::CodecListing codec;
    codec.name = componentText([&](UINT size, WCHAR* text, UINT* actual) {
      return info->GetFriendlyName(size, text, actual);
    });
    codec.extensions = componentText([&](UINT size, WCHAR* text, UINT* actual) {
      return info->GetFileExtensions(size, text, actual);
    });
    // A decoder that declares no extensions is left out of the list.
    if (!codec.extensions.empty()) codecs.push_back(std::move(codec));
  }
  return codecs;
}
