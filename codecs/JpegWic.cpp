// JPEG pictures on Windows: the system's own decoder (WIC), so that the
// program ships no JPEG library there. Elsewhere libjpeg (JpegLibjpeg.cpp).
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstddef>
#include <cstdio>

#include "ComReference.h"
#include "JpegDecoder.h"

namespace toolkit::pictures {
namespace {

// COM on the calling thread for as long as this lives. A thread that already
// has COM keeps it as it was: S_FALSE still counts and is balanced, a thread
// of the other apartment kind (RPC_E_CHANGED_MODE) is used as it is.
class ComOnThisThread {
 public:
  ComOnThisThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ComOnThisThread(const ComOnThisThread&) = delete;
  ComOnThisThread& operator=(const ComOnThisThread&) = delete;
  ~ComOnThisThread() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

std::string Failure(const char* what, HRESULT result) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (error 0x%08lX)", what, static_cast<unsigned long>(result));
  return text;
}

// Windows' own decoder may take a cut-off file leniently, its missing part
// grey, where libjpeg refuses it. So the marker structure is walked first:
// the data must end in its end-of-image marker, every segment lie within it,
// and the frame be of a size and layout libjpeg takes, which also keeps WIC
// from allocating for a size beyond the limits. Returns the reason for
// refusing, or nullptr.
const char* StructuralFault(std::string_view data) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
  constexpr const char* kCutOff = "data cut off before the end of the picture";
  if (data.size() < 2 || byte(0) != 0xFF || byte(1) != 0xD8) return "not a JPEG file";
  bool frame_seen = false;
  bool scan_seen = false;
  std::size_t at = 2;
  for (;;) {
    if (at >= data.size()) return kCutOff;
    if (byte(at) != 0xFF) return "damaged data between markers";
    while (at < data.size() && byte(at) == 0xFF) ++at;  // fill bytes
    if (at >= data.size()) return kCutOff;
    const unsigned marker = byte(at++);
    if (marker == 0xD9) return scan_seen ? nullptr : "no picture in the data";
    if (marker == 0x00 || marker == 0xD8) return "damaged data between markers";
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length, no body
    if (at + 2 > data.size()) return kCutOff;
    const std::size_t length = (std::size_t{byte(at)} << 8) | byte(at + 1);
    if (length < 2) return "damaged marker length";
    if (at + length > data.size()) return kCutOff;
    const bool frame_header = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame_header) {
      if (length < 8) return "damaged frame header";
      const unsigned precision = byte(at + 2);
      const unsigned height = (unsigned{byte(at + 3)} << 8) | byte(at + 4);
      const unsigned width = (unsigned{byte(at + 5)} << 8) | byte(at + 6);
      const unsigned components = byte(at + 7);
      if (length != 8 + 3 * std::size_t{components}) return "damaged frame header";
      if (width == 0 || height == 0) return "empty picture";
      if (!WithinSizeLimits(width, height)) return "picture too large";
      // libjpeg gives RGB from grey or colour pictures of 8-bit samples only.
      if (precision != 8 || (components != 1 && components != 3)) return "unsupported colour layout";
      frame_seen = true;
    }
    at += length;
    if (marker != 0xDA) continue;
    if (!frame_seen) return "picture data before its frame header";
    scan_seen = true;
    // The coded data runs to the next marker; FF 00 is a coded FF, and
    // restart markers belong to the data.
    for (;;) {
      if (at + 1 >= data.size()) return kCutOff;
      if (byte(at) != 0xFF) {
        ++at;
        continue;
      }
      const unsigned next = byte(at + 1);
      if (next == 0xFF) {
        ++at;
      } else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        at += 2;
      } else {
        break;
      }
    }
  }
}

}  // namespace

bool DecodeJpegData(std::string_view data, DecodedPixels& out, std::string& reason) {
  if (const char* fault = StructuralFault(data)) {
    reason = fault;
    return false;
  }
  if (data.size() > MAXDWORD) {
    reason = "picture too large";
    return false;
  }
  const ComOnThisThread com;
  if (!com.Usable()) {
    reason = Failure("the system's picture decoder is unavailable", com.Result());
    return false;
  }
  ComReference<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Receive()));
  if (FAILED(hr)) {
    reason = Failure("the system's picture decoder is unavailable", hr);
    return false;
  }
  ComReference<IWICStream> stream;
  hr = factory->CreateStream(stream.Receive());
  // WIC only reads the bytes, though its signature asks for writable ones.
  if (SUCCEEDED(hr))
    hr = stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(data.data())),
                                      static_cast<DWORD>(data.size()));
  if (FAILED(hr)) {
    reason = Failure("cannot read the picture's data", hr);
    return false;
  }
  ComReference<IWICBitmapDecoder> decoder;
  hr = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Receive());
  if (FAILED(hr)) {
    reason = Failure("damaged picture data", hr);
    return false;
  }
  // WIC picks the decoder by content: whatever else it took for a picture is
  // refused, as libjpeg refuses it.
  GUID container{};
  hr = decoder->GetContainerFormat(&container);
  if (FAILED(hr) || container != GUID_ContainerFormatJpeg) {
    reason = "not a JPEG picture";
    return false;
  }
  ComReference<IWICBitmapFrameDecode> frame;
  hr = decoder->GetFrame(0, frame.Receive());
  if (FAILED(hr)) {
    reason = Failure("cannot read the picture's frame", hr);
    return false;
  }
  UINT width = 0;
  UINT height = 0;
  hr = frame->GetSize(&width, &height);
  if (FAILED(hr)) {
    reason = Failure("cannot read the picture's size", hr);
    return false;
  }
  if (width == 0 || height == 0) {
    reason = "empty picture";
    return false;
  }
  if (!WithinSizeLimits(width, height)) {
    reason = "picture too large";
    return false;
  }
  ComReference<IWICFormatConverter> converter;
  hr = factory->CreateFormatConverter(converter.Receive());
  if (SUCCEEDED(hr))
    hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                               WICBitmapPaletteTypeCustom);
  if (FAILED(hr)) {
    reason = Failure("unsupported colour layout", hr);
    return false;
  }
  // BGRA bytes in memory are 0xAARRGGBB as a little-endian word, as the
  // pictures keep their pixels.
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  const UINT stride = width * 4;
  hr = converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(out.pixels.data()));
  if (FAILED(hr)) {
    reason = Failure("damaged picture data", hr);
    return false;
  }
  return true;
}

}  // namespace toolkit::pictures
