// The bare way to put the screen into a file on Windows, for comparison with a whole capture:
//   wine-grab FILE
// copies the primary screen with BitBlt, reads it back with GetDIBits as 24-bit rows and writes
// them as a BMP file; prints the microseconds the grab and the write took inside the process.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

long long microseconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

bool writeAll(HANDLE file, const void* bytes, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wine-grab FILE\n");
    return 2;
  }
  SetProcessDPIAware();
  const long long start = microseconds();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY | CAPTUREBLT);
  SelectObject(memory, previous);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as the file stores it
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const DWORD rowBytes = (DWORD(width) * 3 + 3) & ~3u;
  info.biSizeImage = rowBytes * DWORD(height);
  std::vector<unsigned char> pixels(info.biSizeImage);
  const int rows = GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (rows != height) {
    std::fprintf(stderr, "wine-grab: the screen could not be read\n");
    return 1;
  }

  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + info.biSizeImage;
  HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool written = file != INVALID_HANDLE_VALUE && writeAll(file, &header, sizeof header) &&
                       writeAll(file, &info, sizeof info) &&
                       writeAll(file, pixels.data(), info.biSizeImage);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!written) {
    std::fprintf(stderr, "wine-grab: cannot write the file\n");
    return 1;
  }
  std::printf("%lld\n", microseconds() - start);
  return 0;
}
