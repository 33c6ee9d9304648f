// SPDX-License-Identifier: MIT
// Checks the resources compiled into zelto.exe against the templates and icon in
// ui/resources that they were written from: every dialog field, every control
// (number, class, text, style, position, size), the icon's pixels and the
// version. Run beside zelto.exe.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/resources/resources.h"

namespace {

// Both counters are written only through expect(), and main turns failed into the exit code, so a
// check that goes around expect() would not count.
int passed = 0;
int failed = 0;

// Records a result and returns either way, so one run reports every mismatch. A caller that needs
// the tested pointer must still check it for null and return.
void expect(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED %s\n", what.c_str());
  }
}

std::string lower(std::string s) {
  // std::tolower takes only unsigned char values or EOF, so a negative char has to be cast first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads a DLGTEMPLATE (not the extended form) as windres writes it.
class Reader {
 public:
  // Each read moves p_ forward, so calls must follow the layout's order. start_ stays put as the
  // origin for alignment.
  explicit Reader(const BYTE* data) : p_(data), start_(data) {}
  WORD word() {
    WORD w;
    // Copied rather than dereferenced, because a field may not sit at an address aligned for its
    // type.
    std::memcpy(&w, p_, 2);
    p_ += 2;
    return w;
  }
  DWORD dword() {
    DWORD d;
    std::memcpy(&d, p_, 4);
    p_ += 4;
    return d;
  }
  // Sign-extends the word: 0xFFFF reads as -1, so negative coordinates compare correctly.
  short number() { return static_cast<short>(word()); }
  std::string text() {
    std::string out;
    // Keeps the low byte of each UTF-16 unit, which is enough for Latin-1 text. The terminating
    // zero is consumed but not stored.
    for (WORD c = word(); c != 0; c = word()) out += static_cast<char>(c);
    return out;
  }
  // A string, or 0xFFFF and an ordinal (a predefined class: 0x80 button ...).
  std::string nameOrOrdinal() {
    const WORD first = word();
    if (first == 0) return "";
    if (first == 0xFFFF) {
      switch (word()) {
        case 0x80: return "button";
        case 0x81: return "edit";
        case 0x82: return "static";
        case 0x83: return "listbox";
        case 0x84: return "scrollbar";
        case 0x85: return "combobox";
        default: return "#ordinal";
      }
    }
    // The word was already the string's first character, so step back and let text() read it
    // again.
    p_ -= 2;
    return text();
  }
  // Padding counts from the template's start, not from the memory address: offset 46 moves to 48,
  // and 48 stays.
  void alignToDword() {
    while ((p_ - start_) % 4 != 0) ++p_;
  }
  void skip(std::size_t n) { p_ += n; }

 private:
  const BYTE* p_;
  const BYTE* start_;
};

const BYTE* resource(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr) return nullptr;
  // The pointer leads into the loaded module and needs no release of its own, but it is valid only
  // until main calls FreeLibrary.
  return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

void checkDialog(HMODULE module, const char* name, const DialogTemplate& t) {
  const BYTE* data = resource(module, name, MAKEINTRESOURCEA(5));
  expect(data != nullptr, std::string(name) + " is in zelto.exe");
  if (data == nullptr) return;
  Reader r(data);
  const std::string d = name;
  const DWORD style = r.dword();
  r.dword();
  const WORD count = r.word();
  const short x = r.number(), y = r.number(), cx = r.number(), cy = r.number();
  const std::string menu = r.nameOrOrdinal();
  const std::string className = r.nameOrOrdinal();
  const std::string caption = r.text();
  // DS_SETFONT comes with the font.
  expect(style == (t.style | DS_SETFONT), d + " style");
  expect(x == t.x && y == t.y && cx == t.cx && cy == t.cy, d + " position and size");
  expect(menu.empty(), d + " has no menu");
  expect(lower(className) == lower(t.className), d + " class " + className);
  expect(caption == t.caption, d + " caption " + caption);
  // The point size and font name exist only when this bit is set. Without it, these reads would
  // consume the first control's data.
  if (style & DS_SETFONT) {
    const WORD points = r.word();
    const std::string font = r.text();
    expect(points == t.pointSize && font == t.fontName, d + " font " + font);
  }
  expect(count == t.controls.size(), d + " has " + std::to_string(count) + " controls");
  // Stops at the shorter of the two counts, so a wrong count is reported once and neither side is
  // read past its end.
  for (std::size_t i = 0; i < count && i < t.controls.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    r.alignToDword();
    const DWORD cStyle = r.dword();
    r.dword();
    const short ex = r.number(), ey = r.number(), ecx = r.number(), ecy = r.number();
    const short id = r.number();
    const std::string cClass = r.nameOrOrdinal();
    const std::string cText = r.nameOrOrdinal();
    // The inner call reads the byte count of the control's creation data, and skip() then passes
    // over that many bytes, leaving the reader at the next control.
    r.skip(r.word());
    const std::string where = d + " control " + std::to_string(i + 1) + " (" + c.text + ")";
    expect(id == c.id, where + " number " + std::to_string(id));
    expect(lower(cClass) == lower(c.className), where + " class " + cClass);
    expect(cText == c.text, where + " text \"" + cText + "\"");
    expect(cStyle == (c.style | WS_CHILD), where + " style");
    expect(ex == c.x && ey == c.y && ecx == c.cx && ecy == c.cy, where + " position and size");
  }
}

// Gives 0 to 15 for a hex digit and -1 for any other character, which checkIcon takes as a
// transparent pixel.
int paletteIndex(char p) {
  if (p >= '0' && p <= '9') return p - '0';
  if (p >= 'A' && p <= 'F') return p - 'A' + 10;
  return -1;
}

void checkIcon(HMODULE module, const IconResource& icon) {
  const BYTE* group = resource(module, "ICON_1", MAKEINTRESOURCEA(14));
  expect(group != nullptr, "ICON_1 is in zelto.exe");
  if (group == nullptr) return;
  // GRPICONDIR: reserved, type, count; then 14-byte entries (width, height,
  // colours, reserved, planes, bits, bytes) ending in the image's id.
  WORD count;
  std::memcpy(&count, group + 4, 2);
  std::string sizes;
  WORD id = 0;
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = group + 6 + 14 * i;
    WORD bits;
    std::memcpy(&bits, entry + 6, 2);
    const int size = entry[0] == 0 ? 256 : entry[0];
    sizes += " " + std::to_string(size) + "/" + std::to_string(bits);
    if (size == 32 && bits == 4) std::memcpy(&id, entry + 12, 2);
  }
  expect(sizes == " 16/4 24/4 32/4 48/4 16/32 24/32 32/32 48/32 256/32",
         "ICON_1 at 16, 24, 32 and 48 pixels in 16 colours and 32 bits, and at 256 (" + sizes + ")");
  const BYTE* image = resource(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
  expect(image != nullptr, "ICON_1's image");
  if (image == nullptr) return;
  BITMAPINFOHEADER header;
  std::memcpy(&header, image, sizeof header);
  expect(header.biWidth == 32 && header.biHeight == 64 && header.biBitCount == 4, "ICON_1 is 4 bits a pixel");
  const BYTE* colours = image + header.biSize + 16 * 4;
  const BYTE* mask = colours + 16 * 32;
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    const BYTE* c = colours + (31 - y) * 16;
    const BYTE* m = mask + (31 - y) * 4;
    for (int x = 0; x < 32; ++x) {
      const int want = paletteIndex(icon.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
      const bool transparent = (m[x / 8] & (0x80 >> (x % 8))) != 0;
      const int index = x % 2 == 0 ? c[x / 2] >> 4 : c[x / 2] & 0xF;
      if (want < 0 ? !transparent : (transparent || index != want)) ++wrong;
    }
  }
  expect(wrong == 0, "ICON_1's pixels (" + std::to_string(wrong) + " differ)");
}

// Each shipped file's properties, as Explorer shows them.
void checkVersion(const std::string& folder, const char* file) {
  const std::string path = folder + file;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::string data(size, '\0');
  const bool read = size != 0 && GetFileVersionInfoA(path.c_str(), 0, size, data.data());
  expect(read, std::string(file) + " has a version");
  if (!read) return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  expect(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
             fixed->dwFileVersionMS == ((ZELTO_VERSION_MAJOR << 16) | ZELTO_VERSION_MINOR) &&
             fixed->dwFileVersionLS == 0,
         std::string(file) + ": the project's version");
  const auto text = [&](const char* name) {
    char* value = nullptr;
    const std::string key = std::string("\\StringFileInfo\\040904E4\\") + name;
    return VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) && length > 0
               ? std::string(value)
               : std::string();
  };
  expect(text("ProductName") == "ZELTO" && text("ProductVersion") == ZELTO_VERSION &&
             text("OriginalFilename") == file && text("CompanyName") == ZELTO_COMPANY &&
             text("LegalCopyright") == ZELTO_COPYRIGHT,
         std::string(file) + ": product, version, file name, company and copyright (" + text("CompanyName") +
             ", " + text("LegalCopyright") + ")");
}

}  // namespace

int main() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string exe = path;
  const std::string folder = exe.substr(0, exe.find_last_of('\\') + 1);
  exe = folder + "zelto.exe";
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    std::printf("cannot open %s\n", exe.c_str());
    return 1;
  }
  checkDialog(module, "DIALOG_1", mainDialogTemplate());
  checkDialog(module, "DIALOG_2", aboutDialogTemplate());
  checkIcon(module, programIcon());
  for (const char* file : {"zelto.exe", "bwcc.dll", "zelto-cli.exe"}) checkVersion(folder, file);
  FreeLibrary(module);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
