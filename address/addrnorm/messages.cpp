#include "messages.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "utf_text.h"

namespace addrnorm {
namespace {

// A bar for fewer lines than this would flicker and vanish at once.
constexpr size_t kProgressMinLines = 5000;

Progress* g_progress = nullptr;

int TerminalColumns() {
  winsize ws{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

}  // namespace

std::string Reason(int error) {
  return std::strerror(error);
}

void Say(const std::string& text) {
  if (g_progress != nullptr) g_progress->Clear();
  // Names and reasons may carry what the input or the command line held: a
  // terminal must never be handed its control characters.
  std::string shown;
  AppendPrintable(text, shown, /*keep_line_feeds=*/true);
  std::fprintf(stderr, "addrnorm: %s\n", shown.c_str());
  std::fflush(stderr);
}

Progress::Progress(bool enabled, long long total_bytes) : enabled_(enabled), total_(total_bytes) {
  g_progress = this;
}

Progress::~Progress() {
  Clear();
  if (g_progress == this) g_progress = nullptr;
}

void Progress::Update(size_t lines, long long bytes) {
  if (!enabled_ || lines < kProgressMinLines) return;
  const int columns = TerminalColumns();
  char tail[64];
  std::string text;
  if (total_ > 0) {
    const long long percent = std::min<long long>(100, bytes * 100 / total_);
    std::snprintf(tail, sizeof tail, " %3lld%% %zu lines", percent, lines);
    // The bar takes what the terminal leaves beside the figures.
    const int width = std::clamp(columns - 3 - static_cast<int>(std::strlen(tail)), 0, 50);
    if (width >= 10) {
      const int done = static_cast<int>(std::min<long long>(width, bytes * width / total_));
      text = "[" + std::string(done, '#') + std::string(width - done, '.') + "]";
    }
    text += width >= 10 ? tail : tail + 1;
  } else {
    std::snprintf(tail, sizeof tail, "%zu lines", lines);
    text = tail;
  }
  if (static_cast<int>(text.size()) >= columns) text.resize(std::max(0, columns - 1));
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
  shown_ = true;
}

void Progress::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

void CountryNotes::Seen(std::u16string_view code, size_t line_number) {
  if (code.empty() || quiet_ || reported_.contains(code)) return;
  reported_.emplace(code);
  const std::string where = line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
  std::string utf8, shown;
  AppendUtf8(code, utf8);
  AppendPrintable(utf8, shown, /*keep_line_feeds=*/false);
  Say(where + "unknown country code \"" + shown + "\" (reported once); its streets are kept whole");
}

}  // namespace addrnorm
