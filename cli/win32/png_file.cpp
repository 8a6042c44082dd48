// PNG files through the system's image encoder (Windows Imaging Component).
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>

#include <utility>

#include "cli/picture_problem.h"
#include "cli/png_file.h"
#include "platform/win32/system_path.h"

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

// The cause of a failed call: the system's error where the result carries one (a file that cannot
// be made), else the encoder's.
std::error_code CauseOf(HRESULT result) {
  if (HRESULT_FACILITY(result) == FACILITY_WIN32) return {HRESULT_CODE(result), std::system_category()};
  return PictureProblem::kEncodingFailed;
}

// Encodes the image as PNG into `stream`.
bool Encode(IWICImagingFactory& factory, IStream* stream, int width, int height, const std::vector<std::uint8_t>& rgb) {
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
  return SUCCEEDED(factory.CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) &&
         SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(frame.Out(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
         SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
         SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(bgr.size()), bgr.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// The system's image encoder; false when it cannot be had.
bool MakeFactory(ComRef<IWICImagingFactory>& factory) {
  return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out())));
}

// The bytes of a memory block, while they are locked.
class LockedBytes {
 public:
  explicit LockedBytes(HGLOBAL global) : global_(global), bytes_(::GlobalLock(global)) {}
  ~LockedBytes() {
    if (bytes_ != nullptr) ::GlobalUnlock(global_);
  }
  LockedBytes(const LockedBytes&) = delete;
  LockedBytes& operator=(const LockedBytes&) = delete;
  const void* get() const { return bytes_; }

 private:
  HGLOBAL global_;
  const void* bytes_;
};

bool HasImage(int width, int height, const std::vector<std::uint8_t>& rgb) {
  return width > 0 && height > 0 && rgb.size() >= static_cast<std::size_t>(width) * height * 3;
}

}  // namespace

Result WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (!HasImage(width, height, rgb)) return {PictureProblem::kNoImage};
  const ComApartment com;
  ComRef<IWICImagingFactory> factory;
  if (!com.Usable() || !MakeFactory(factory)) return {PictureProblem::kEncoderUnavailable};
  ComRef<IWICStream> stream;
  if (const HRESULT made = factory->CreateStream(stream.Out()); FAILED(made)) return {CauseOf(made)};
  if (const HRESULT opened = stream->InitializeFromFilename(win32::SystemPath(path).c_str(), GENERIC_WRITE); FAILED(opened)) {
    return {CauseOf(opened)};
  }
  if (!Encode(*factory.get(), stream.get(), width, height, rgb)) return {PictureProblem::kEncodingFailed};
  return {};
}

Result WritePng(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (!HasImage(width, height, rgb)) return {PictureProblem::kNoImage};
  const ComApartment com;
  ComRef<IWICImagingFactory> factory;
  if (!com.Usable() || !MakeFactory(factory)) return {PictureProblem::kEncoderUnavailable};
  // Encoded in memory, then written as bytes: the stream is switched to binary, or the system
  // would make every line feed of the picture a CR LF.
  ComRef<IStream> memory;
  STATSTG stat{};
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, memory.Out())) || !Encode(*factory.get(), memory.get(), width, height, rgb) ||
      FAILED(memory->Stat(&stat, STATFLAG_NONAME))) {
    return {PictureProblem::kEncodingFailed};
  }
  HGLOBAL global = nullptr;
  if (FAILED(::GetHGlobalFromStream(memory.get(), &global))) return {PictureProblem::kEncodingFailed};
  const auto size = static_cast<std::size_t>(stat.cbSize.QuadPart);
  const LockedBytes bytes(global);
  std::fflush(file);
  ::_setmode(::_fileno(file), _O_BINARY);
  if (bytes.get() == nullptr) return {PictureProblem::kEncodingFailed};
  if (std::fwrite(bytes.get(), 1, size, file) != size || std::fflush(file) != 0) {
    return {std::make_error_code(std::errc::io_error)};
  }
  return {};
}

}  // namespace rf::cli
