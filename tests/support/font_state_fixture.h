#pragma once
// A FontState with scripted dialogs, made current with a real font file.
#include <gtest/gtest.h>

#include <memory>

#include "font/font_chooser.h"
#include "font/font_state.h"
#include "support/fonts.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"

namespace rf::test {

class FontStateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<FontState>();
    UseFont(kNanumGothic, -12);
  }

  // Makes `file` the current font at `height` pixels, as loading it and choosing the size would.
  void UseFont(const std::filesystem::path& file, int height) {
    dialogs.files.push_back(file);
    FontChooser chooser(*state, FontChooserContext{messages, &dialogs, nullptr, programFolder, firstFontFile});
    ASSERT_TRUE(chooser.LoadFontFile());
    state->SetPixelSize(-height);
    ASSERT_TRUE(state->Font());
  }

  ScriptedMessageBox messages;
  ScriptedDialogs dialogs;
  std::filesystem::path programFolder;
  bool firstFontFile = true;
  std::unique_ptr<FontState> state;
};

}  // namespace rf::test
