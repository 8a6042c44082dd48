// PNG files through the system's image encoder (Windows Imaging Component).
#include <objbase.h>
#include <wincodec.h>

#include <utility>

#include "cli/png_file.h"
#include "platform/text.h"

namespace rf::cli {

namespace {

// One reference to a COM object, released when it goes.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { Reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T* operator->() const { return object_; }
  T* get() const { return object_; }
  // For the calls that hand out a new reference.
  T** Out() {
    Reset();
    return &object_;
  }

 private:
  void Reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }
  T* object_ = nullptr;
};

// COM for this thread while the writer works; left as it was found.
class ComApartment {
 public:
  ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  // A thread that has COM in the other model already can use it as it is.
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3) {
    error = "no image to write";
    return false;
  }
  const std::string name = Utf16ToUtf8(PathToUtf16(path));
  const ComApartment com;
  if (!com.Usable()) {
    error = "cannot start the system's image encoder";
    return false;
  }
  ComRef<IWICImagingFactory> factory;
  if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.Out())))) {
    error = "cannot start the system's image encoder";
    return false;
  }
  ComRef<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Out())) || FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) {
    error = "cannot create " + name;
    return false;
  }
  // The encoder takes pixels as blue, green, red; rows of whole four-byte groups.
  const UINT stride = static_cast<UINT>((width * 3 + 3) & ~3);
  std::vector<BYTE> bgr(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* from = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      BYTE* to = &bgr[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  ComRef<IWICBitmapEncoder> encoder;
  ComRef<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  const bool written =
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) &&
      SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(frame.Out(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
      SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(bgr.size()), bgr.data())) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  if (!written) {
    error = "cannot write " + name;
    return false;
  }
  return true;
}

}  // namespace rf::cli
