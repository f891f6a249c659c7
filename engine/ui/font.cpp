#include "engine/ui/font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/asset_dir.h"
#include "engine/core/log.h"

namespace engine::ui {
namespace {

const char* file_name(FontStyle style) { return style == FontStyle::bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

std::vector<std::filesystem::path> font_dirs() {
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("SWITCHBACK_FONT_DIR"); env && *env) dirs.emplace_back(env);
  // Installed with the game (share/switchback/fonts), else the copy the build tree makes.
  if (const auto& root = assets::root(); !root.empty()) dirs.push_back(root / "fonts");
#ifdef SWITCHBACK_FONT_BUILD_DIR
  dirs.emplace_back(SWITCHBACK_FONT_BUILD_DIR);
#endif
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  return dirs;
}

bool ensure_ttf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    static bool logged = false;
    if (!logged) log::error("ui: SDL_ttf failed to start: ", TTF_GetError());
    logged = true;
    return false;
  }
  return true;
}

// One open font a style, set to whichever size is asked for: each open font is a FreeType face
// and a HarfBuzz font with their own tables, metrics and glyph cache (some 300 KB apiece, and the
// menu alone asks for ten sizes), while a change of size costs only the glyphs drawn next. It reads
// from one mapping of the file, so it holds no file handle, and only the pages the glyphs and
// tables in use lie on are ever read in (a copy of the file would be all of it).
struct OpenFont {
  TTF_Font* font = nullptr;
  int pixel_size = 0;
  bool tried = false;
};

// The open fonts and the file bytes they read from, closed together at exit (fonts first), so
// nothing of SDL_ttf is left for a leak check to find.
struct FontFile {
  const char* data = nullptr;
  std::size_t size = 0;
  bool empty() const { return size == 0; }
};

FontFile map_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  void* p = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0)
    p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (p == MAP_FAILED) return {};
  return {static_cast<const char*>(p), static_cast<std::size_t>(st.st_size)};
}

struct FontCache {
  OpenFont fonts[2];
  FontFile files[2];
  bool read[2] = {false, false};
  ~FontCache() {
    for (OpenFont& open : fonts)
      if (open.font) TTF_CloseFont(open.font);
    for (FontFile& f : files)
      if (!f.empty()) munmap(const_cast<char*>(f.data), f.size);
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontCache& cache() {
  static FontCache c;
  return c;
}

const FontFile& font_file(FontStyle style, const std::string& path) {
  FontCache& c = cache();
  const int i = style == FontStyle::bold ? 1 : 0;
  if (!c.read[i]) {
    c.read[i] = true;
    c.files[i] = map_file(path);
    if (c.files[i].empty()) log::error("ui: cannot read font ", path);
  }
  return c.files[i];
}

}  // namespace

const std::string& font_path(FontStyle style) {
  static std::string paths[2];
  static bool looked[2] = {false, false};
  const int i = style == FontStyle::bold ? 1 : 0;
  if (!looked[i]) {
    looked[i] = true;
    for (const auto& dir : font_dirs()) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(dir / file_name(style), ec)) {
        paths[i] = (dir / file_name(style)).string();
        break;
      }
    }
    if (paths[i].empty())
      log::error("ui: font ", file_name(style),
                 " not found; install fonts-dejavu-core (scripts/deps) or set SWITCHBACK_FONT_DIR");
  }
  return paths[i];
}

TTF_Font* font(FontStyle style, int pixel_size) {
  if (pixel_size < 1) pixel_size = 1;
  OpenFont& open = cache().fonts[style == FontStyle::bold ? 1 : 0];
  if (open.font) {
    if (open.pixel_size != pixel_size && TTF_SetFontSize(open.font, pixel_size) != 0) {
      log::error("ui: cannot set font size ", pixel_size, ": ", TTF_GetError());
      return nullptr;
    }
    open.pixel_size = pixel_size;
    return open.font;
  }
  if (open.tried) return nullptr;  // a failure is remembered too, so it is reported once
  open.tried = true;
  const std::string& path = font_path(style);
  if (path.empty() || !ensure_ttf()) return nullptr;
  const FontFile& file = font_file(style, path);
  if (file.empty()) return nullptr;
  open.font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1, pixel_size);
  if (!open.font) {
    log::error("ui: cannot open font ", path, ": ", TTF_GetError());
    return nullptr;
  }
  open.pixel_size = pixel_size;
  // Strings arrive already shaped and in visual order: draw them left to right as given.
  TTF_SetFontDirection(open.font, TTF_DIRECTION_LTR);
  TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
  return open.font;
}

glm::ivec2 measure_text(std::string_view utf8, FontStyle style, int pixel_size) {
  TTF_Font* f = font(style, pixel_size);
  if (!f) return {0, 0};
  if (utf8.empty()) return {0, TTF_FontHeight(f)};
  const std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {0, 0};
  return {w, h};
}

int line_height(FontStyle style, int pixel_size) {
  TTF_Font* f = font(style, pixel_size);
  return f ? TTF_FontLineSkip(f) : 0;
}

bool font_has_glyph(FontStyle style, std::uint32_t cp) {
  TTF_Font* f = font(style, 32);
  return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

TextBitmap render_text(std::string_view utf8, FontStyle style, int pixel_size) {
  TextBitmap out;
  TTF_Font* f = font(style, pixel_size);
  if (!f || utf8.empty()) return out;
  const std::string s(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row_bytes = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y)
    std::copy_n(src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row_bytes,
                out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row_bytes));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine::ui
