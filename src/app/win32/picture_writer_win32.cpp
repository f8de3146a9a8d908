// The pictures of `tovrin render` on Windows: drawn by GDI (the window's own canvas), encoded as
// PNG by WIC in memory and written through AtomicFile. SVG and PDF come from the Qt build.
#include <algorithm>
#include <new>
#include <vector>

#include "app/cli_texts.h"
#include "app/picture_writer.h"
#include "util/file_output.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/system_message.h"

#include <wincodec.h>

namespace tovrin {
namespace {

// Owns one reference of a COM object.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (p_ != nullptr) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  T** Put() { return &p_; }

 private:
  T* p_ = nullptr;
};

// COM for the encoder, for as long as the object lives (balanced only when this call began it).
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

// The step that failed and the system's words for why.
bool Failed(HRESULT hr, std::string& error) {
  if (SUCCEEDED(hr)) return false;
  if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
  error = "PNG encoding failed: " + win32::SystemMessage(static_cast<long>(hr));
  return true;
}

// The canvas's pixels as a PNG file's bytes in `png`.
bool EncodePng(const GdiCanvas& canvas, std::string& png, std::string& error) {
  const ComScope com;
  ComRef<IWICImagingFactory> factory;
  if (Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.Put())),
             error)) {
    return false;
  }
  ComRef<IStream> stream;
  if (Failed(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), error)) return false;
  ComRef<IWICBitmapEncoder> encoder;
  if (Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put()), error) ||
      Failed(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), error)) {
    return false;
  }
  ComRef<IWICBitmapFrameEncode> frame;
  ComRef<IPropertyBag2> options;
  const UINT w = static_cast<UINT>(canvas.Width());
  const UINT h = static_cast<UINT>(canvas.Height());
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (Failed(encoder->CreateNewFrame(frame.Put(), options.Put()), error) ||
      Failed(frame->Initialize(options.Get()), error) || Failed(frame->SetSize(w, h), error) ||
      Failed(frame->SetPixelFormat(&format), error)) {
    return false;
  }
  if (format != GUID_WICPixelFormat24bppBGR) {
    error = "PNG encoding failed: the encoder does not take 24-bit pixels";
    return false;
  }
  // The surface's 0x00RRGGBB pixels as B, G, R bytes, a band of rows at a time.
  const uint32_t* bits = canvas.Bits();
  const UINT stride = (w * 3 + 3) & ~3u;
  const UINT band = std::max(1u, std::min(h, (1u << 22) / stride));
  std::vector<BYTE> rows(static_cast<size_t>(stride) * band);
  for (UINT y0 = 0; y0 < h; y0 += band) {
    const UINT n = std::min(band, h - y0);
    for (UINT y = 0; y < n; ++y) {
      const uint32_t* src = bits + static_cast<size_t>(y0 + y) * w;
      BYTE* dst = rows.data() + static_cast<size_t>(y) * stride;
      for (UINT x = 0; x < w; ++x) {
        dst[3 * x] = static_cast<BYTE>(src[x]);
        dst[3 * x + 1] = static_cast<BYTE>(src[x] >> 8);
        dst[3 * x + 2] = static_cast<BYTE>(src[x] >> 16);
      }
    }
    if (Failed(frame->WritePixels(n, stride, stride * n, rows.data()), error)) return false;
  }
  if (Failed(frame->Commit(), error) || Failed(encoder->Commit(), error)) return false;

  STATSTG stat{};
  if (Failed(stream->Stat(&stat, STATFLAG_NONAME), error)) return false;
  png.resize(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  ULONG read = 0;
  if (Failed(stream->Seek(start, STREAM_SEEK_SET, nullptr), error) ||
      Failed(stream->Read(png.data(), static_cast<ULONG>(png.size()), &read), error)) {
    return false;
  }
  png.resize(read);
  return true;
}

// The first device context of a process loads the display driver; later ones find it loaded.
// COM finds the encoder's library loaded too.
DWORD WINAPI WarmUp(void* library) {
  if (HDC dc = CreateCompatibleDC(nullptr)) DeleteDC(dc);
  *static_cast<void**>(library) = LoadLibraryExW(L"windowscodecs.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return 0;
}

}  // namespace

PictureWarmUp::PictureWarmUp(ImageFormat format) {
  // Without a thread the canvas and the encoder load what they need themselves, only later.
  if (format == ImageFormat::Png) thread_ = CreateThread(nullptr, 0, WarmUp, &library_, 0, nullptr);
}

PictureWarmUp::~PictureWarmUp() {
  if (thread_ == nullptr) return;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  if (library_ != nullptr) FreeLibrary(static_cast<HMODULE>(library_));
}

bool CanWriteFormat(ImageFormat format, std::string& why) {
  if (format == ImageFormat::Png) return true;
  why = Say(CliText::kFormatNotWritten, {format == ImageFormat::Svg ? "SVG" : "PDF", ".png"});
  return false;
}

bool WritePicture(const RenderJob& job, ImageFormat format, const std::filesystem::path& path,
                  std::string& error) {
  if (!CanWriteFormat(format, error)) return false;
  std::string png;
  {
    GdiCanvas canvas(job.w, job.h);
    if (!canvas.Valid()) throw std::bad_alloc();
    DrawRenderJob(canvas, job);
    if (!EncodePng(canvas, png, error)) return false;
  }
  return WriteFileAtomically(path, png, LinkAtTarget::Follow, error);
}

}  // namespace tovrin
