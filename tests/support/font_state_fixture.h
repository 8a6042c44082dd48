#pragma once
// A FontState with scripted dialogs, made current with a real font file.
#include <gtest/gtest.h>

#include <memory>

#include "font/font_state.h"
#include "support/fonts.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"

namespace rf::test {

class FontStateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<FontState>(FontStateContext{messages, dialogs, nullptr, programFolder, firstFontFile, {}});
    UseFont(kNanumGothic, -12);
  }

  // Makes `file` the current font at `height` pixels, as loading it and choosing the size would.
  void UseFont(const std::filesystem::path& file, int height) {
    dialogs.files.push_back(file);
    ASSERT_TRUE(state->LoadFontFile());
    state->m_font.reset();
    state->m_logFont.lfHeight = height;
    state->m_font = gdi::CreateFontIndirectW(state->m_logFont);
    ASSERT_TRUE(state->m_font);
  }

  ScriptedMessageBox messages;
  ScriptedDialogs dialogs;
  std::filesystem::path programFolder;
  bool firstFontFile = true;
  std::unique_ptr<FontState> state;
};

}  // namespace rf::test
