// Embedded OpenType files (.eot, and a font file of any other extension): through the
// embedded-font module as the program loads it, its header checks, and its decoder in a child
// process. Whatever the file does to the decoder, crash or loop, the load only fails, and it
// fails in bounded time. A font that loads is drawn with.
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "font/embedded_font.h"
#include "fuzz_input.h"
#include "start_drawing_layer.h"
#include "platform/gdi/gdi.h"
#include "platform/module.h"

namespace rf::fuzz {
namespace {

// The decoder's own limit (20 s) and the module's grace past it (5 s), with room for a busy
// machine; a load that takes longer hangs the program.
constexpr std::chrono::seconds kLoadBound{40};

const LoadedModule& Module() {
  static const std::optional<LoadedModule> module = LoadedModule::Load(u"t2embed.dll", RUNEFACE_BIN_DIR);
  if (!module) Broken("the embedded-font module is not in the build's program folder");
  return *module;
}

// The decoder's child is a fork of the fuzzer. A crash there, or a sanitizer's report, ends the
// child, which is what the module relies on; it is not the fuzzer's finding, so the fuzzer's
// handlers, which would record it as one, give way in the child.
[[noreturn]] void EndChild() { _exit(1); }

void InChildCrashesOnlyEndIt() {
  __sanitizer_set_death_callback(EndChild);
  for (const int crash : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV}) signal(crash, SIG_DFL);
}

void DrawWith(const std::u16string& face) {
  gdi::LOGFONTW logFont;
  logFont.lfHeight = -16;
  gdi::SetFaceName(logFont, face);
  const gdi::FontHandle font = gdi::CreateFontIndirectW(logFont);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (!font || !dc) return;
  gdi::SelectObject(*dc, font.get());
  gdi::SIZE extent{};
  gdi::GetTextExtentPoint32W(*dc, u"가A", 2, &extent);
}

}  // namespace
}  // namespace rf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pthread_atfork(nullptr, nullptr, rf::fuzz::InChildCrashesOnlyEndIt);
  rf::fuzz::Module();
  rf::fuzz::StartDrawingLayer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const auto file = fuzz::WriteInput(data, size, "font.eot");
  EmbeddedFont font(&fuzz::Module());
  const auto start = std::chrono::steady_clock::now();
  const bool loaded = font.Load(file);
  if (std::chrono::steady_clock::now() - start > fuzz::kLoadBound) fuzz::Broken("a load outlasted the decoder's limits");
  if (!loaded) return 0;
  if (font.m_name.empty() || font.m_name.size() > 31) fuzz::Broken("a loaded font's name is empty or longer than 31 units");
  fuzz::DrawWith(font.m_name);
  return 0;
}
